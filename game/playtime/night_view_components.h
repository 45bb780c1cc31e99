#pragma once

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

// Small pieces of the good-night scene's look.

// Shows the whole map at any screen shape: at least `minHalfHeight` up and down and `minHalfWidth`
// to either side (the icons at the sides and room for the overlay's corner button beside them),
// but never past `maxHalfWidth` (where the picture ends). On screens squarer than that, the extra
// height goes to the night sky above the map: the view's bottom edge stays put.
class NightCameraFit : public engine::Component {
  public:
    float minHalfHeight = 6.0f;
    float minHalfWidth = 10.4f;
    float maxHalfWidth = 12.0f;

  protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

// Keeps its object `inset` world units in from a corner of what the camera shows (`corner` is
// (+-1, +-1)), whatever the screen's shape.
class ViewCornerAnchor : public engine::Component {
  public:
    engine::Ref<engine::Camera> camera;
    engine::Vec2 corner{1.0f, 1.0f};
    engine::Vec2 inset{1.0f, 1.0f};

  protected:
    void Start() override { Place(); }
    void Update() override { Place(); }

  private:
    void Place();
};

// A star of the night sky: its sprite's alpha and size breathe slowly, each star at its own pace.
class TwinkleComponent : public engine::Component {
  public:
    float period = 2.5f;
    float phase = 0.0f;  // 0..1 of a period
    float minAlpha = 0.35f;
    float baseScale = 0.3f;

  protected:
    void Update() override;

  private:
    float time_ = 0.0f;
};
