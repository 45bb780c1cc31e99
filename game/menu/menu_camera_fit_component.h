#pragma once

#include "engine/render/camera.h"

// Keeps the menu picture filling the screen on very wide screens: the camera shows `halfHeight`
// units above and below its centre, less when the screen is so wide that `maxHalfWidth` units to
// either side of a view would run past the picture's edge.
class MenuCameraFitComponent : public engine::Component {
  public:
    float halfHeight = 6.0f;
    float maxHalfWidth = 12.0f;

  protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};
