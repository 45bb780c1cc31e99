#pragma once

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

// A map icon going to sleep: its eyes blink once, then close, and the badge breathes slowly.
class SleepyIconController : public engine::Component {
  public:
    static constexpr float kBreathPeriod = 3.4f;
    static constexpr float kBreathDepth = 0.025f;

    engine::Ref<engine::SceneObject> holder;  // breathes
    engine::Ref<engine::SpriteRenderer> eyes;
    const engine::Sprite* openEyes = nullptr;
    const engine::Sprite* closedEyes = nullptr;
    float closeDelay = 1.0f;   // seconds after the scene opens
    float breathPhase = 0.0f;  // 0..1 of a breath

    bool EyesClosed() const { return closed_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Sequence FallAsleep();
    engine::Sequence Squint(float down, float up);
    bool closed_ = false;
    float time_ = 0.0f;
    engine::Vec3 eyesScale_{1.0f, 1.0f, 1.0f};
};
