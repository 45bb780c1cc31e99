/*
 * Passes calls for one bee on to its body, bubble and pollen, skipping a part that is not set.
 */
#include "game/minigames/mg07/bee_controller.h"

#include <nlohmann/json.hpp>

#include "game/shared/characters/spine_bee_controller.h"
#include "game/shared/feedback/bubble_controller.h"

namespace minigames::mg07 {

void BeeController::Awake() {
    ShowBubble(false, true);
}

// The id is stored even without a bubble, so FlowerId still answers correctly. SetFlowerId, in
// contrast, changes the id and leaves the bubble's picture as it was.
void BeeController::SetFlower(int id) {
    flowerId_ = id;
    if (bubbleController) bubbleController->SetItem(id, false);
}

void BeeController::SetSortingOrder(int id) {
    if (spineBeeController) spineBeeController->SetSortingOrder(id);
}

void BeeController::ShowBee(bool b) {
    if (root) root->SetActive(b);
}

// A bee without a root counts as not shown.
bool BeeController::IsBeeShown() const {
    return root && root->ActiveSelf();
}

void BeeController::EnablePollenParticles(bool enable) {
    if (pollenParticleSystem) pollenParticleSystem->emissionEnabled = enable;
}

void BeeController::ShowBubble(bool b, bool instant) {
    if (bubbleController) bubbleController->ShowBubble(b, instant);
}

void BeeController::Describe(nlohmann::json& fields) const {
    fields["flowerId"] = flowerId_;
    fields["beeShown"] = IsBeeShown();
}

}  // namespace minigames::mg07
