#pragma once

#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "game/menu/world_pointer.h"

// Touches at bedtime wake nothing: a press rings one soft chime on a note of the pentatonic scale
// and sprinkles a few little stars, and a finger that moves leaves a thin trail of them.
class GoodNightTouchController : public engine::Component {
  public:
    static constexpr const char* kChime = "softChime";
    static constexpr int kStarsPerPress = 8;
    static constexpr float kTrailEvery = 0.12f;  // seconds between two trail stars

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::ParticleEmitter> stars;

    int Presses() const { return presses_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Update() override;

  private:
    void SprinkleAt(engine::Vec2 screen, int count);
    WorldPointerReader reader_;
    float trailIn_ = 0.0f;
    int presses_ = 0;
};
