/*
 * Swaps the sprites of a bubble and its item and plays the bubble's two states by name. Awake
 * records the item's scale, which SetItem reuses for mirroring, so SetItem belongs after it. The
 * names given in ShowHideController must match those ShowBubble plays.
 */
#include "game/shared/feedback/bubble_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_clip.h"
#include "game/audio/play_sound.h"

namespace minigames::shared {

void BubbleController::Awake() {
    // Keeps the size without its sign, so flipX alone decides the side: a scene scale of -0.8 is
    // stored as 0.8.
    if (itemSpriteRenderer) itemScaleX_ = std::fabs(itemSpriteRenderer->Object().transform.LocalScale().x);
    InitBackground();
}

void BubbleController::SetBackground(BubbleType type) {
    auto i = static_cast<std::size_t>(type);
    // A negative value becomes a huge index in the cast, fails the bounds test and leaves the
    // background as it was.
    if (bubbleSpriteRenderer && i < bubbleSprites.size()) bubbleSpriteRenderer->sprite = bubbleSprites[i];
}

void BubbleController::SetItem(int id, bool flipX) {
    int last = std::max(0, static_cast<int>(itemSprites.size()) - 1);
    // With four sprites, id 9 becomes 3 and -2 becomes 0; with none, itemId is 0 and the old
    // picture stays.
    itemId = std::clamp(id, 0, last);
    if (!itemSpriteRenderer) return;
    if (!itemSprites.empty()) itemSpriteRenderer->sprite = itemSprites[itemId];
    engine::Transform& t = itemSpriteRenderer->Object().transform;
    float a = itemScaleX_;
    t.SetLocalScale({flipX ? -a : a, t.LocalScale().y, 1.0f});
}

void BubbleController::ShowBubble(bool b, bool instant) {
    const char* state = b ? "bubble_show" : "bubble_hide";
    if (b && !instant) {
        PlaySound("dirtPop");
    }
    // Normalized time 1 jumps to the state's last pose, so an instant change shows no motion.
    if (animator) animator->Play(state, 0, instant ? 1.0f : 0.0f);
}

std::shared_ptr<const engine::AnimatorController> BubbleController::ShowHideController() {
    // Built on the first call and then shared by all callers, hence const.
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto clip = [](const char* name, float duration, engine::KeyCurve scale) {
            auto c = std::make_shared<engine::AnimClip>();
            c->name = name;
            c->duration = duration;
            c->AddTrack("", "scale.x", scale);
            c->AddTrack("", "scale.y", scale);
            return c;
        };
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("bubble_hide",
                    clip("bubble_hide", 0.2f, engine::KeyCurve::Smooth({{0.0f, 1.0f}, {0.2f, 0.0f}})));
        c->AddState("bubble_show",
                    clip("bubble_show", 0.35f,
                         engine::KeyCurve::Smooth({{0.0f, 0.0f}, {0.22f, 1.12f}, {0.35f, 1.0f}})));
        c->defaultState = "bubble_hide";
        return c;
    }();
    return controller;
}

}  // namespace minigames::shared
