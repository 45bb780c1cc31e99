#pragma once

#include <string>

#include "engine/core/object.h"

// Plays a click when a press starts on its button (not when it is released).
class PointerDownSoundController : public engine::Component {
  public:
    std::string buttonSpecificSound;  // empty: "uiButtonClick"

    void OnPointerDown();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::uint64_t token_ = 0;
};
