#pragma once

#include "game/shared/touch/drag_to_target_touch.h"

namespace minigames::mg01_mg02 {

class GameManager;
class PuzzlePieceController;

// The piece's multi-touch component: ignores drags while disabled, switches its collider with
// itself so that a disabled piece cannot be hit, and tests each move with the manager's
// OnMoveValidatePosition.
class PuzzlePieceTouchController
    : public shared::touch_manager::SwitchedColliderTouch<PuzzlePieceTouchController, GameManager> {
  public:
    PuzzlePieceController* puzzlePieceController = nullptr;

    PuzzlePieceController* PieceController() const { return puzzlePieceController; }

    void Dragged(GameManager& gm);
};

}  // namespace minigames::mg01_mg02
