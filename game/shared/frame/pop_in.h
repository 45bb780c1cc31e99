#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace minigames::shared::frame {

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

}  // namespace minigames::shared::frame
