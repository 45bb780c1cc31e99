#pragma once

#include "engine/core/object.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics2d/box_collider2d.h"

namespace minigames::mg06 {

// The basket the chosen ingredients jump into: its picture (which squashes as they land), the box
// that takes an ingredient dragged into it, and a little burst of sparkles.
class BasketController : public engine::Component {
  public:
    engine::ParticleEmitter* burstParticleSystem = nullptr;
    engine::SceneObject* spriteGameObject = nullptr;
    engine::BoxCollider2D* boxCollider2D = nullptr;

    engine::SceneObject* SpriteGameObject() const { return spriteGameObject; }
    // The collider's world box (empty at the basket's position without a collider).
    engine::Bounds Bounds() const;
    // One burst of 3 sparkles, no continuous emission.
    void BasketBurstParticles();
};

}  // namespace minigames::mg06
