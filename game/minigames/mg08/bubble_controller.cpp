/*
 * Fills the bubble's cupcake and drives the show and hide animation, for a caller such as the game
 * manager's customer round.
 */
#include "game/minigames/mg08/bubble_controller.h"

#include "game/audio/play_sound.h"
#include "game/minigames/mg08/cupcake_controller.h"

namespace minigames::mg08 {

void BubbleController::SetCupcake(const std::vector<int>& toppingsList) {
    if (!cupcakeController) return;
    engine::Transform& t = cupcakeController->Object().transform;
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    cupcakeController->SetToppings(toppingsList);
    // The offset is absolute, not added to the last one, so repeated calls do not drift: three
    // toppings give y -0.9.
    t.SetLocalPosition({0.0f, -kDropPerTopping * static_cast<float>(toppingsList.size()), 0.0f});
}

void BubbleController::ShowBubble(bool show, bool instant) {
    shown_ = show;
    const char* state = show ? "bubble_show" : "bubble_hide";
    if (!animator) return;
    if (instant) {
        animator->Play(state, 0, 1.0f);
        return;
    }
    if (show) PlaySound("spawnPop");
    animator->Play(state, 0, 0.0f);
}

}  // namespace minigames::mg08
