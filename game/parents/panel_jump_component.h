#pragma once

#include "engine/core/object.h"

namespace engine {
class UiElement;
}

// When activated, puts its target at y = -170, keeping x.
class PanelJumpComponent : public engine::Component {
  public:
    static constexpr float kJumpY = -170.0f;
    engine::Ref<engine::UiElement> targetRectTransform;

  protected:
    void OnEnable() override;
};
