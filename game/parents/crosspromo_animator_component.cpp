/*
 * Shows or hides the top button through two animator states, either animated by a trigger or at
 * once by a jump. Without an animator, the calls do nothing.
 */
#include "game/parents/crosspromo_animator_component.h"

#include "engine/anim/animator.h"

int CrosspromoAnimatorComponent::ShowCrosspromoTop() {
    static const int hash = engine::Animator::StringToHash("show_crosspromo_top");
    return hash;
}

int CrosspromoAnimatorComponent::HideCrosspromoTop() {
    static const int hash = engine::Animator::StringToHash("hide_crosspromo_top");
    return hash;
}

void CrosspromoAnimatorComponent::SetShowTopTrigger() {
    // Without an animator there is nothing to show the button with.
    if (!animator) return;
    // Clears a hide request still waiting, which could otherwise undo this show.
    animator->ResetTrigger(HideCrosspromoTop());
    animator->SetTrigger(ShowCrosspromoTop());
}

void CrosspromoAnimatorComponent::SetHideTopTrigger() {
    if (!animator) return;
    animator->ResetTrigger(ShowCrosspromoTop());
    animator->SetTrigger(HideCrosspromoTop());
}

void CrosspromoAnimatorComponent::SetVisibleTopInstant(bool visible) {
    if (!animator) return;
    animator->ResetTrigger(ShowCrosspromoTop());
    animator->ResetTrigger(HideCrosspromoTop());
    // Normalized time 1 is the end of the state, so no sliding is seen.
    animator->Play(visible ? ShowCrosspromoTop() : HideCrosspromoTop(), 0, 1.0f);
}
