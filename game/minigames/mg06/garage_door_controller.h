#pragma once

#include <functional>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/app/time_trigger.h"

namespace minigames::mg06 {

// The roll-up door in front of the shelves: slides up out of the window when opened.
class GarageDoorController : public engine::Component {
  public:
    static constexpr float kOpenLocalY = 10.32f;
    static constexpr float kOpenTime = 1.35f;

    engine::SceneObject* root = nullptr;  // the moving door; closed at its scene position
    TimeTrigger openDelay;

    // After `delay` seconds "slideDoor" plays; when `open`, the door slides up (1.35 s,
    // ease-in-out-sine) and `callback` runs when it arrives. Closing only plays the sound.
    void OpenDoor(bool open, float delay, engine::Callback<void()> callback);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Update() override { openDelay.Update(); }
};

}  // namespace minigames::mg06
