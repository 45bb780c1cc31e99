#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

// Plays a click when a press starts on its interface element.
class PointerDownSoundController : public engine::Component, public engine::PointerHandler {
  public:
    std::string buttonSpecificSound = "uiButtonClick";
    void OnPointerDown(const engine::PointerEventData& e) override;
};
