#pragma once

#include "engine/particles/particle_emitter.h"
#include "game/shared/feedback/scene_effect.h"

namespace minigames::shared::particles {

// A burst of bright stars where an item lands correctly (always drawn at z = 0).
class VfxBrightStars : public SceneEffect<VfxBrightStars> {
  public:
    void BurstStars(engine::Vec2 pos);
    // Scene data: an emitter with the look of the stars, on the same object.
    static engine::ParticleEmitter* AddStarsEmitter(engine::SceneObject* obj, int sortingOrder);
};

// The cheer where an item lands right: the stars at `at` (when the scene has them), then
// "itemPlacedOk". The minigames that play the sound before the stars keep their own two lines.
void CheerPlacement(engine::Vec2 at);

}  // namespace minigames::shared::particles
