#pragma once

#include "engine/render/camera.h"

// Sets the camera's sorting along a custom axis, so sprites of equal sorting order are ordered
// along (0, 0, 1) by default.
class CameraSortingComponent : public engine::Component {
  public:
    enum class TransparencySortMode { Default, CustomAxis };

    engine::Ref<engine::Camera> mainCamera;
    TransparencySortMode transparencySortMode = TransparencySortMode::CustomAxis;
    engine::Vec3 transparencySortAxis{0.0f, 0.0f, 1.0f};

  protected:
    void Awake() override;
};
