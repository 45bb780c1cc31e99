#pragma once

#include "engine/particles/particle_emitter.h"
#include "game/app/time_trigger.h"
#include "game/shared/feedback/scene_effect.h"

// A puff of smoke where something pops up or leaves. Sits on a child of a holder object that is
// moved to the puff's place.
class SmokeParticlesController : public minigames::shared::SceneEffect<SmokeParticlesController> {
  public:
    void startBurst(float x, float y, float scale);
    void startBurst();
    // Continuous smoke for a while; a new call replaces the running stop timer.
    void startEmitting(float emitionDuration);
    // Scene data: a soft grey puff emitter on `obj` (add it before this component).
    static engine::ParticleEmitter* AddSmokeEmitter(engine::SceneObject* obj, int sortingOrder);

  protected:
    void Update() override { stopTrigger_.Update(); }

  private:
    engine::ParticleEmitter* Emitter() { return Object().GetComponent<engine::ParticleEmitter>(); }
    TimeTrigger stopTrigger_;
};
