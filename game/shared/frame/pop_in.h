#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace minigames::shared::frame {

// The pop-in of a wave's items and their sink out of view.

// How one item of a wave pops up. The wave's items differ only in `delay` (the minigame's step
// times the item's place in the wave).
struct PopLook {
    float time = 0.0f;
    float delay = 0.0f;
    // Played as the pop starts (nothing when null).
    const char* sound = nullptr;
    // With a value, the smoke puff comes with the sound, at the item's world position raised by it.
    std::optional<float> smokeRise = std::nullopt;
    // Null: the sound (and puff) is the pop's own start action. Otherwise a timer of the pop's length
    // and delay on this object plays them, so that killing the item's tweens (a swell) leaves them be.
    engine::SceneObject* soundHost = nullptr;
    engine::Ease ease = engine::Ease::OutBack;
};

// The pop of one item from the scale it has now (the caller sets 0 where it belongs in its set-up)
// to `scale`: Tween::Scale with the look's time, ease and delay. Returns the scale tween, for the
// minigame's OnComplete (touch on again, the next step after the last item).
engine::TweenHandle PopIn(engine::SceneObject* item, engine::Vec3 scale, const PopLook& look);

// How one item of a wave sinks out of view at the end of a round. As with the pop, the wave's items
// differ only in `delay` (the minigame's first wait plus its step times the item's place).
struct SinkLook {
    // How far below its world height the item ends.
    float distance = 0.0f;
    float time = 0.0f;
    float delay = 0.0f;
    // Played as the sink starts (nothing when null).
    const char* sound = nullptr;
    // Null: the sound is the sink's own start action. Otherwise a timer of the sink's length and delay
    // on this object plays it, so that killing the item's tweens leaves it be.
    engine::SceneObject* soundHost = nullptr;
    engine::Ease ease = engine::Ease::InSine;
};

// The sink of one item from its world height to `distance` below it: Tween::MoveY with the look's
// time, ease and delay. Returns the move tween, for the minigame's OnComplete (the item destroyed, or
// hidden and put back; the next step after the last item). The caller kills the item's own tweens
// first where a swell may still be running.
engine::TweenHandle SinkOut(engine::SceneObject* item, const SinkLook& look);

}  // namespace minigames::shared::frame
