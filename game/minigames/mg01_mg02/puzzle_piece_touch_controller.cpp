/*
 * Passes a dragged piece to the game manager, which tests its new position.
 */
#include "game/minigames/mg01_mg02/puzzle_piece_touch_controller.h"

#include "game/minigames/mg01_mg02/game_manager.h"

namespace minigames::mg01_mg02 {

void PuzzlePieceTouchController::Dragged(GameManager& gm) {
    gm.OnMoveValidatePosition(this);
}

}  // namespace minigames::mg01_mg02
