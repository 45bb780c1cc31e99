#pragma once

#include <vector>

#include "engine//particles/particle_emitter.h"
#include "engine/core/object.h"
#include "engine/physics2d/collider2d.h"

// On the celebration emitter: particles inside the toucher's collider pop ("popBalloon1" or
// "popBalloon2") and vanish.
class WinningScreenStarsTrigger : public engine::Component {
  public:
    engine::ParticleEmitter* ps = nullptr;
    engine::Collider2D* zoneCollider = nullptr;  // the toucher's collider (scene data)
    std::vector<engine::Particle*> inside;

    void OnParticlesInside(std::span<engine::Particle*> particles);

  protected:
    void Awake() override;

  private:
    // The toucher's collider as the emitter's trigger zone.
    struct ColliderZone : engine::ParticleTriggerZone {
        engine::Ref<engine::Collider2D> collider;
        bool Contains(engine::Vec2 p) const override { return collider && collider->OverlapPoint(p); }
        bool ZoneEnabled() const override { return collider && collider->IsActiveAndEnabled(); }
    };
    ColliderZone zone_;
};
