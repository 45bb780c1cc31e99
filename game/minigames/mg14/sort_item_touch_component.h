#pragma once

#include "engine/physics2d/collider2d.h"
#include "game/shared/touch/draggable_game_object.h"

namespace minigames::mg14 {

class SortItemComponent;

// The copy's multi-touch component: ignores drags while disabled, and switches its collider with
// itself so that a disabled copy cannot be hit.
class SortItemTouchComponent : public shared::touch_manager::DraggableGameObject {
  public:
    SortItemComponent* sortItemComponent = nullptr;
    engine::Collider2D* colliderComponent = nullptr;
    bool isFocus = false;
    engine::Vec3 touchOffset;

    void OnBeginDrag(engine::Vec3 worldTouchPosition) override;
    void OnDrag(engine::Vec3 worldTouchPosition) override;
    void OnEndDrag(engine::Vec3 worldPosition) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace minigames::mg14
