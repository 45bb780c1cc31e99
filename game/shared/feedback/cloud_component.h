#pragma once

#include <array>

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace minigames::shared::cloud {

// A cloud drifting sideways that wraps around 5 units beyond the screen's edges.
class CloudComponent : public engine::Component {
  public:
    static constexpr float Offset = 5.0f;

    engine::Camera* mainCamera = nullptr;
    int direction = 0;  // -1 left, +1 right, 0 = chosen at random
    engine::Vec2 minMaxSpeed;
    std::array<int, 2> possibleDirections{-1, 1};
    float speed = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace minigames::shared::cloud
