/*
 * Hands a piece's grab and release on to the game manager, so the rules for swapping and returning
 * stay in one place.
 */
#include "game/minigames/mg11/puzzle_piece_touch_component.h"

#include "game/minigames/mg11/game_manager.h"

namespace minigames::mg11 {

void PuzzlePieceTouchComponent::BeganDrag(GameManager& gm) {
    gm.StartHint(false);
    gm.PuzzlePieceToFront(puzzlePieceComponent);
}

void PuzzlePieceTouchComponent::EndedDrag(GameManager& gm) {
    gm.ValidatePuzzlePiecePositionOnMoveEnd(puzzlePieceComponent);
}

}  // namespace minigames::mg11
