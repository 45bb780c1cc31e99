#pragma once

#include "game/shared/touch/draggable_game_object.h"

namespace minigames::mg12 {

class ShapeToMatchComponent;

// The picture's multi-touch component. Every call is ignored while the component is disabled; its
// collider stays on, so a finger may hold a disabled picture (doing nothing) until it lifts.
class ShapeTouchComponent : public shared::touch_manager::DraggableGameObject {
  public:
    ShapeToMatchComponent* shapeToMatchComponent = nullptr;
    bool isFocus = false;
    engine::Vec3 touchOffset;

    ShapeToMatchComponent* ShapeToMatch() const { return shapeToMatchComponent; }

    void OnBeginDrag(engine::Vec3 worldTouchPosition) override;
    void OnDrag(engine::Vec3 worldTouchPosition) override;
    void OnEndDrag(engine::Vec3 worldPosition) override;

  protected:
    void OnEnable() override { isFocus = false; }
};

}  // namespace minigames::mg12
