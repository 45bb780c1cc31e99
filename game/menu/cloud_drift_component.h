#pragma once

#include "engine/core/object.h"

// Lets a cloud drift slowly sideways across the sky and come back in on the other side: x runs
// from minX to maxX at `speed` units per second (negative: to the left), with a gentle bob.
class CloudDriftComponent : public engine::Component {
  public:
    float speed = 0.3f;
    float minX = -36.0f;
    float maxX = 14.0f;
    float bobHeight = 0.08f;
    float bobPeriod = 6.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    float baseY_ = 0.0f;
    float phase_ = 0.0f;
};
