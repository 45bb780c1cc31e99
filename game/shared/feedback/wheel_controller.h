#pragma once

#include "engine/core/object.h"

// Turns a wheel sprite by the distance its object travels sideways (degrees = world units per
// second of horizontal speed); moving right turns it clockwise. A frame of zero time keeps the angle.
class WheelController : public engine::Component {
  public:
    engine::Vec3 lastPosition;
    float wheelRotation = 0.0f;

  protected:
    void Awake() override;
    void Update() override;
};
