#include "game/minigames/mg11/puzzle_piece_touch_component.h"

#include "game/minigames/mg11/game_manager.h"
#include "game/minigames/mg11/puzzle_piece_component.h"

namespace minigames::mg11 {

void PuzzlePieceTouchComponent::OnBeginDrag(engine::Vec3 point) {
    if (!Enabled()) return;
    touchOffset = GetTransform().Position() - point;
    isFocus = true;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->StartHint(false);
    gm->PuzzlePieceToFront(puzzlePieceComponent);
}

void PuzzlePieceTouchComponent::OnDrag(engine::Vec3 point) {
    if (!Enabled() || !isFocus) return;
    GetTransform().SetPosition(point + touchOffset);
}

void PuzzlePieceTouchComponent::OnEndDrag(engine::Vec3) {
    if (!Enabled() || !isFocus) return;
    isFocus = false;
    if (GameManager* gm = GameManager::Instance())
        gm->ValidatePuzzlePiecePositionOnMoveEnd(puzzlePieceComponent);
}

}  // namespace minigames::mg11
