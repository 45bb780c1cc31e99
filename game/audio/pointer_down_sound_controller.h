#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

// Plays a click when a press starts on its interface element (not when it is released). A button
// on the same object that does not take presses stays silent; without an audio manager (a scene
// run on its own) nothing plays.
class PointerDownSoundController : public engine::Component, public engine::PointerHandler {
  public:
    std::string buttonSpecificSound;  // empty: "uiButtonClick"

    void OnPointerDown(const engine::PointerEventData& e) override;
};
