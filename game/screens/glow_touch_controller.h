#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Camera;
class ParticleEmitter;
}  // namespace engine

// A particle glow that follows the first touch of each frame: a touch that begins starts the
// emitters, one that ends stops them; moves only carry the glow along.
class GlowTouchController : public engine::Component {
  public:
    static constexpr float kDepthFromCamera = 5.0f;

    engine::Ref<engine::Camera> mainCamera;
    std::vector<engine::Ref<engine::ParticleEmitter>> particleSystems;

    bool IsCameraAssigned() const { return isCameraAssigned_; }

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    bool isCameraAssigned_ = false;
};
