#pragma once

#include "engine/core/component.h"

namespace engine {

// Fits its object's UiElement to the safe area (UiSystem::SafeArea, the whole window on desktop)
// when enabled and every frame after.
class SafeAreaFitter : public Component {
  public:
    void Apply();

  protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};

}  // namespace engine
