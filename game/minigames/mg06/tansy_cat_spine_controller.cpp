/*
 * Dresses a skeleton character and runs its animations on track 0. Start looks up the skeleton and
 * its state, which the other methods depend on; if it finds none, the pointers stay null and those
 * methods do nothing.
 */
#include "game/minigames/mg06/tansy_cat_spine_controller.h"

#include "game/shared/characters/spine_character.h"

namespace characters = minigames::shared::spine_controllers;

void TansyCatSpineController::Start() {
    skeletonAnimation = Object().GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAnimation || !skeletonAnimation->Valid()) return;
    spineAnimationState = skeletonAnimation->State();
    skeleton = skeletonAnimation->GetSkeleton();
    // Nothing waits for the cat's animations; the subscription is kept like every character's.
    listener_ = spineAnimationState->AddCompleteListener([](engine::TrackEntry&) {});
    subscribed_ = true;
    AddSkin("dress2");
    AddSkin("hat4");
    if (!idleAnimations.empty()) spineAnimationState->SetAnimation(0, idleAnimations.front(), true);
}

void TansyCatSpineController::OnDestroy() {
    // The skeleton component may be destroyed before this one, so Alive is asked before the state
    // obtained from it is used.
    if (subscribed_ && skeletonAnimation && skeletonAnimation->Alive() && spineAnimationState)
        spineAnimationState->RemoveListener(listener_);
    subscribed_ = false;
}

void TansyCatSpineController::AddSkin(const std::string& skinName) {
    if (!skeletonAnimation || !skeleton) return;
    combinedSkin = &characters::AddToCombinedSkin(*skeletonAnimation, skinName);
    characters::ShowCombinedSkin(*skeletonAnimation);
}

void TansyCatSpineController::SetExcited() {
    if (!spineAnimationState || happyAnimations.empty() || idleAnimations.empty()) return;
    // Replaces whatever plays on track 0, then queues the looping idle behind it, so the happy
    // animation plays once and needs no callback to end it.
    spineAnimationState->SetAnimation(0, characters::PickAnimation(happyAnimations), false);
    spineAnimationState->AddAnimation(0, characters::PickAnimation(idleAnimations), true, 0.0f);
}
