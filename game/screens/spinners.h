#pragma once

#include <cmath>

#include "engine/core/object.h"

// Turns its object in the world at a steady speed (waiting indicators).
class SpinLoadingComponent : public engine::Component {
  public:
    float rotationSpeed = 240.0f;  // degrees per second
    float rotationSum = 0.0f;

  protected:
    void Update() override {
        rotationSum = std::fmod(rotationSum + engine::Runtime::Current().DeltaTime() * rotationSpeed, 360.0f);
        GetTransform().SetRotation(rotationSum);
    }
};

// Turns its object relative to its parent at a steady speed.
class LoadingRotateComponent : public engine::Component {
  public:
    float speed = 200.0f;  // degrees per second
    float cumulativeRotation = 0.0f;

  protected:
    void Update() override {
        cumulativeRotation += engine::Runtime::Current().DeltaTime() * speed;
        GetTransform().SetLocalRotation(cumulativeRotation);
        cumulativeRotation = std::fmod(cumulativeRotation, 360.0f);
    }
};
