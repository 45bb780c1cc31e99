#pragma once

#include <functional>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/shared/characters/spine_bunny_controller.h"

namespace minigames::mg10 {

// The bunny in the basket: cheers when a patch fits.
class BunnyComponent : public engine::Component {
  public:
    shared::spine_controllers::SpineBunnyController* spineBunnyController = nullptr;

    void SetExcited(engine::Callback<void()> callback) {
        if (spineBunnyController) spineBunnyController->SetExcited(std::move(callback));
    }
};

}  // namespace minigames::mg10
