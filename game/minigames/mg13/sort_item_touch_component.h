#pragma once

#include "engine/physics2d/collider2d.h"
#include "game/shared/touch/draggable_game_object.h"

namespace minigames::mg13 {

class SortItemComponent;

// The friend's multi-touch component: follows its finger with the grab offset and reports to the
// manager; while disabled it ignores drags and its collider cannot be hit.
class SortItemTouchComponent : public shared::touch_manager::DraggableGameObject {
  public:
    SortItemComponent* sortItemComponent = nullptr;
    engine::Collider2D* collider = nullptr;
    bool isFocus = false;
    engine::Vec3 touchOffset;

    void OnBeginDrag(engine::Vec3 worldTouchPosition) override;
    void OnDrag(engine::Vec3 worldTouchPosition) override;
    void OnEndDrag(engine::Vec3 worldPosition) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace minigames::mg13
