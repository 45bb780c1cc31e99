#pragma once

#include "engine/particles/particle_emitter.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/app/mono_singleton.h"

// The mascot cat at bedtime: a moment after the scene opens it yawns, curls up and sleeps, and
// little "z"s rise from it while it sleeps.
class SleepyCatController : public MonoSingleton<SleepyCatController> {
  public:
    static constexpr float kYawnDelay = 0.8f;
    static constexpr float kYawnSoundAt = 0.35f;  // into "yawn": the mouth opens

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::ParticleEmitter> snores;  // the rising "z"s; emission starts with "sleep"

    bool Asleep() const { return asleep_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override {}
    void Start() override;
    void Update() override;

  private:
    engine::Sequence Bedtime();
    bool asleep_ = false;
};
