#pragma once

#include "game/shared/touch/drag_to_target_touch.h"

namespace minigames::mg11 {

class GameManager;
class PuzzlePieceComponent;

// The piece's multi-touch component. It ignores every drag call while disabled (a piece flying to
// its holder, a solved picture); its collider stays on, so a finger landing on a disabled piece
// holds it without moving it until the finger lifts. The grab stops the hint and raises the piece;
// moves only carry it (at the depth it had when grabbed); the release is judged by the manager.
class PuzzlePieceTouchComponent
    : public shared::touch_manager::DragToTargetTouch<PuzzlePieceTouchComponent, GameManager,
                                                      shared::touch_manager::CarriedDepth::AsGrabbed> {
  public:
    PuzzlePieceComponent* puzzlePieceComponent = nullptr;

    void BeganDrag(GameManager& gm);
    void Dragged(GameManager&) {}
    void EndedDrag(GameManager& gm);
};

}  // namespace minigames::mg11
