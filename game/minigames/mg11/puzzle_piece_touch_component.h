#pragma once

#include "game/shared/touch/draggable_game_object.h"

namespace minigames::mg11 {

class PuzzlePieceComponent;

// The piece's multi-touch component. It ignores every drag call while disabled (a piece flying to
// its holder, a solved picture); its collider stays on, so a finger landing on a disabled piece
// holds it without moving it until the finger lifts.
class PuzzlePieceTouchComponent : public shared::touch_manager::DraggableGameObject {
  public:
    PuzzlePieceComponent* puzzlePieceComponent = nullptr;
    bool isFocus = false;
    engine::Vec3 touchOffset;

    void OnBeginDrag(engine::Vec3 worldTouchPosition) override;
    void OnDrag(engine::Vec3 worldTouchPosition) override;
    void OnEndDrag(engine::Vec3 worldPosition) override;

  protected:
    void OnEnable() override { isFocus = false; }
};

}  // namespace minigames::mg11
