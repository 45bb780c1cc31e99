/*
 * Passes the customer's cues on: the skeleton gets the skin, mouth and eating calls, the thought
 * bubble gets the visibility and topping calls, and a call to a helper that is not set does
 * nothing.
 */
#include "game/minigames/mg08/kid_controller.h"

#include <nlohmann/json.hpp>

#include "game/minigames/mg08/bubble_controller.h"

namespace minigames::mg08 {

void KidController::Awake() {
    if (bubbleController) bubbleController->ShowBubble(false, true);
    // Fills in the spine object only when the scene has not set one.
    if (spineKidController && !kidSpine) kidSpine = &spineKidController->Object();
}

void KidController::SetKidSkin(int skinId) {
    // Kept even without a skeleton, so Describe reports the last id asked for.
    skinId_ = skinId;
    if (spineKidController) spineKidController->SetKidSkin(skinId);
}

void KidController::OpenMouth() {
    if (spineKidController) spineKidController->OpenMouth();
}

void KidController::Eat() {
    if (spineKidController) spineKidController->Eat();
}

void KidController::ShowBubble(bool b) {
    if (bubbleController) bubbleController->ShowBubble(b, false);
}

void KidController::SetBubbleCupcake(const std::vector<int>& toppings) {
    if (bubbleController) bubbleController->SetCupcake(toppings);
}

void KidController::Describe(nlohmann::json& fields) const {
    fields["skin"] = skinId_;
    fields["defaultPosition"] = {DefaultPosition.x, DefaultPosition.y, DefaultPosition.z};
}

}  // namespace minigames::mg08
