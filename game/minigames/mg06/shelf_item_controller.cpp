/*
 * Keeps one ingredient's picture, hint and wrong-touch blink. The animator runs only for the
 * blink: BlinkWrong switches it on, and the clip's end event comes back through the handler set in
 * Awake to switch it off. The names "wrong_item" and "AnimationEnd" tie the clip to these methods
 * and must match on both sides.
 */
#include "game/minigames/mg06/shelf_item_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/anim_clip.h"

namespace minigames::mg06 {

void ShelfItemController::Awake() {
    if (!animator) return;
    engine::Ref<ShelfItemController> self(this);
    animator->SetEventHandler("AnimationEnd", [self] {
        if (self) self->AnimationEnd();
    });
}

void ShelfItemController::SetItemImage(int id) {
    // The size is cast to int before the subtraction, since an unsigned 0 - 1 would wrap. With 24
    // pictures an id of 30 becomes 23; with an empty list the id becomes 0 and the renderer is
    // left alone.
    const int last = std::max(0, static_cast<int>(shelfItemSprites.size()) - 1);
    itemId_ = std::clamp(id, 0, last);
    if (spriteRenderer && !shelfItemSprites.empty())
        spriteRenderer->sprite = shelfItemSprites[static_cast<std::size_t>(itemId_)];
}

void ShelfItemController::BlinkWrong() {
    if (!animator) return;
    animator->SetEnabled(true);
    // Starting at time 0 lets a second wrong touch restart a blink that is still running.
    animator->Play("wrong_item", 0, 0.0f);
}

void ShelfItemController::AnimationEnd() {
    if (animator) animator->SetEnabled(false);
}

void ShelfItemController::ShowHint(bool b) {
    if (hintHand) hintHand->SetActive(b);
    if (hintGlow) hintGlow->SetActive(b);
}

std::shared_ptr<const engine::AnimatorController> ShelfItemController::WrongItemController() {
    // Built on the first call and then shared by all callers, which is why it is handed out as
    // const.
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto blink = std::make_shared<engine::AnimClip>();
        blink->name = "wrong_item";
        blink->duration = 0.5f;
        blink->AddTrack("", "rotation",
                        engine::KeyCurve::Smooth({{0.0f, 0.0f},
                                                  {0.07f, 10.0f},
                                                  {0.16f, -10.0f},
                                                  {0.25f, 8.0f},
                                                  {0.34f, -6.0f},
                                                  {0.42f, 3.0f},
                                                  {0.5f, 0.0f}}));
        // Two reddish blinks: green and blue dip while red stays.
        engine::KeyCurve dip = engine::KeyCurve::Linear(
            {{0.0f, 1.0f}, {0.1f, 0.45f}, {0.2f, 1.0f}, {0.3f, 0.45f}, {0.4f, 1.0f}, {0.5f, 1.0f}});
        // Both channels use the same curve, lowest at 0.1 s and 0.3 s. It ends at 1 just as the
        // rotation ends at 0, so the blink finishes in the resting look.
        blink->AddTrack("", "color.g", dip);
        blink->AddTrack("", "color.b", dip);
        blink->AddEvent(0.5f, "AnimationEnd");
        auto idle = std::make_shared<engine::AnimClip>();
        idle->name = "idle";
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("idle", idle);
        c->AddState("wrong_item", blink);
        c->defaultState = "idle";
        return c;
    }();
    return controller;
}

void ShelfItemController::Describe(nlohmann::json& fields) const {
    fields["itemId"] = itemId_;
    fields["hint"] = HintShown();
}

}  // namespace minigames::mg06
