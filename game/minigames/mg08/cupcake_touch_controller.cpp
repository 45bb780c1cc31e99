/*
 * Passes the drag events of the finished cupcake to the game manager, which decides when the
 * customer eats it.
 */
#include "game/minigames/mg08/cupcake_touch_controller.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg08/cupcake_controller.h"
#include "game/minigames/mg08/game_manager.h"

namespace minigames::mg08 {

void CupcakeTouchController::OnPickedUp() {
    engine::Tween::Kill(&Object());
    if (auto* cupcake = Object().GetComponent<CupcakeController>()) cupcake->ToFront();
    if (GameManager* manager = GameManager::Instance()) manager->StartHint(false);
}

void CupcakeTouchController::OnDragMoved() {
    if (GameManager* manager = GameManager::Instance()) manager->OnMoveValidateCupcakePosition(&Object());
}

void CupcakeTouchController::OnReleased() {
    // If the drag has already fed the customer, this does nothing: KidEatCupcake finds no current
    // cupcake.
    if (GameManager* manager = GameManager::Instance()) manager->KidEatCupcake();
}

}  // namespace minigames::mg08
