#pragma once

#include "engine/physics2d/collider2d.h"
#include "game/shared/touch/draggable_game_object.h"

namespace minigames::mg01_mg02 {

class PuzzlePieceController;

// The piece's multi-touch component: ignores drags while disabled, and switches its collider with
// itself so that a disabled piece cannot be hit.
class PuzzlePieceTouchController : public shared::touch_manager::DraggableGameObject {
  public:
    PuzzlePieceController* puzzlePieceController = nullptr;
    engine::Collider2D* colliderComponent = nullptr;
    bool isFocus = false;
    engine::Vec3 touchOffset;

    PuzzlePieceController* PieceController() const { return puzzlePieceController; }

    void OnBeginDrag(engine::Vec3 worldTouchPosition) override;
    void OnDrag(engine::Vec3 worldTouchPosition) override;
    void OnEndDrag(engine::Vec3 worldPosition) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace minigames::mg01_mg02
