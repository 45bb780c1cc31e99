#include "game/minigames/mg06/bunny_controller.h"

namespace minigames::mg06 {

void BunnyController::Awake() {
    if (spineBunnyController) spineBunnyController->Object().SetActive(false);
}

void BunnyController::Start() {
    if (!spineBunnyController) return;
    // Activating wakes the skeleton's controller, which the skins need; nothing is drawn before
    // the frame ends, so the bunny is first seen dressed.
    spineBunnyController->Object().SetActive(true);
    spineBunnyController->AddSkin(DefaultHat);
    spineBunnyController->AddSkin(DefaultDress);
}

}  // namespace minigames::mg06
