#pragma once

#include "engine/core/component.h"

namespace engine {

// Shrinks its object uniformly, never above its own size, so that its UiElement's rect with
// `margin` interface units on every side fits inside the parent's rect (a panel laid out for a
// wide screen inside the safe area of a squarer one). Applied when enabled and every frame after.
class UiFitInParent : public Component {
  public:
    float margin = 0.0f;

    void Apply();

  protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};

}  // namespace engine
