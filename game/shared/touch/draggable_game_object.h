#pragma once

#include "engine/core/object.h"

namespace minigames::shared::touch_manager {

// What the multi-touch manager tells an item that a finger drags. Positions are world points with
// z = 0.
class IDraggableGameObject {
  public:
    virtual ~IDraggableGameObject() = default;
    virtual void OnBeginDrag(engine::Vec3 worldTouchPosition) = 0;
    virtual void OnDrag(engine::Vec3 worldTouchPosition) = 0;
    virtual void OnEndDrag(engine::Vec3 worldPosition) = 0;
};

// Base component of every multi-touch draggable item; each call does nothing unless overridden.
class DraggableGameObject : public engine::Component, public IDraggableGameObject {
  public:
    void OnBeginDrag(engine::Vec3) override {}
    void OnDrag(engine::Vec3) override {}
    void OnEndDrag(engine::Vec3) override {}
};

}  // namespace minigames::shared::touch_manager
