#include "game/minigames/mg01_mg02/puzzle_piece_touch_controller.h"

#include "game/minigames/mg01_mg02/game_manager.h"

namespace minigames::mg01_mg02 {

void PuzzlePieceTouchController::OnEnable() {
    isFocus = false;
    if (colliderComponent) colliderComponent->SetEnabled(true);
}

void PuzzlePieceTouchController::OnDisable() {
    if (colliderComponent && colliderComponent->Alive()) colliderComponent->SetEnabled(false);
}

void PuzzlePieceTouchController::OnBeginDrag(engine::Vec3 point) {
    if (!Enabled()) return;
    engine::Vec3 p = GetTransform().Position();
    touchOffset = {p.x - point.x, p.y - point.y, 0.0f};
    isFocus = true;
    if (GameManager* gm = GameManager::Instance()) gm->HandleOnBeginTouch(this);
}

void PuzzlePieceTouchController::OnDrag(engine::Vec3 point) {
    if (!Enabled() || !isFocus) return;
    engine::Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({point.x + touchOffset.x, point.y + touchOffset.y, p.z});
    if (GameManager* gm = GameManager::Instance()) gm->OnMoveValidatePosition(this);
}

void PuzzlePieceTouchController::OnEndDrag(engine::Vec3) {
    if (!Enabled() || !isFocus) return;
    isFocus = false;
    if (GameManager* gm = GameManager::Instance()) gm->HandleOnEndTouch(this);
}

}  // namespace minigames::mg01_mg02
