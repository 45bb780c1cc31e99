#pragma once

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

// A small object that follows the finger during the winning screen (its collider is the
// celebration emitter's trigger zone); on release it parks out of sight above the screen.
class WinningScreenTouchController : public engine::Component {
  public:
    static constexpr engine::Vec3 kParked{0.0f, 15.0f, 0.0f};
    bool mobile = false;
    engine::Camera* mainCamera = nullptr;

    void HandleTouch(engine::Vec3 screen, engine::TouchPhase phase);

  protected:
    void Start() override { mobile = engine::Runtime::Current().Input().IsMobilePlatform(); }
    void OnEnable() override { mainCamera = engine::Camera::Main(); }
    void Update() override;
};
