#pragma once

#include "engine/physics2d/collider2d.h"
#include "game/shared/touch/draggable_game_object.h"

namespace minigames::shared::touch_manager {

// The multi-touch item component of the minigames whose items are dragged onto targets: the finger
// that the multi-touch manager binds to the item moves it with the offset of the grab (x and y; z
// as the item has it) and the scene's manager decides what the grab, each move and the release do.
//
// `Derived` (CRTP) is the minigame's own touch class, keeping its own name and fields; `Manager`
// is the scene's single-instance manager. By default the begin, move and end go to the manager's
// HandleOnBeginTouch, HandleOnMoveTouch and HandleOnEndTouch with the derived component; a derived
// class hides BeganDrag, Dragged or EndedDrag (public) to call other hooks. Also hideable:
//   AcceptsDrags()      false ignores every call (default: while the component is enabled);
//   SwitchedCollider()  a collider switched on and off with the component, so that a disabled item
//                       cannot be hit (default: none, the collider stays on and a finger may hold
//                       an ignoring item until it lifts);
//   DragPosition(p)     where a move puts the item (default: p + offset in x and y, z as `depth`
//                       says).
// A disabled component is never focused; enabling it starts unfocused.

// The depth a dragged item moves at: the one it has (`Kept`) or the one it had when it was grabbed,
// the touch's own depth plus the grab offset (`AsGrabbed`).
enum class CarriedDepth { Kept, AsGrabbed };

template <typename Derived, typename Manager, CarriedDepth depth = CarriedDepth::Kept>
class DragToTargetTouch : public DraggableGameObject {
  public:
    bool isFocus = false;
    engine::Vec3 touchOffset;

    void OnBeginDrag(engine::Vec3 worldTouchPosition) override {
        if (!Self().AcceptsDrags()) return;
        touchOffset = GetTransform().Position() - worldTouchPosition;
        isFocus = true;
        if (Manager* gm = Manager::Instance()) Self().BeganDrag(*gm);
    }

    void OnDrag(engine::Vec3 worldTouchPosition) override {
        if (!Self().AcceptsDrags() || !isFocus) return;
        GetTransform().SetPosition(Self().DragPosition(worldTouchPosition));
        if (Manager* gm = Manager::Instance()) Self().Dragged(*gm);
    }

    void OnEndDrag(engine::Vec3) override {
        if (!Self().AcceptsDrags() || !isFocus) return;
        isFocus = false;
        if (Manager* gm = Manager::Instance()) Self().EndedDrag(*gm);
    }

    // The hooks (hidden by a derived class to change them).
    void BeganDrag(Manager& gm) { gm.HandleOnBeginTouch(&Self()); }
    void Dragged(Manager& gm) { gm.HandleOnMoveTouch(&Self()); }
    void EndedDrag(Manager& gm) { gm.HandleOnEndTouch(&Self()); }
    bool AcceptsDrags() const { return Enabled(); }
    engine::Collider2D* SwitchedCollider() const { return nullptr; }
    engine::Vec3 DragPosition(engine::Vec3 point) const {
        if constexpr (depth == CarriedDepth::AsGrabbed) return point + touchOffset;
        const engine::Vec3 p = GetTransform().Position();
        return {point.x + touchOffset.x, point.y + touchOffset.y, p.z};
    }

  protected:
    void OnEnable() override {
        isFocus = false;
        if (engine::Collider2D* c = Self().SwitchedCollider()) c->SetEnabled(true);
    }
    void OnDisable() override {
        isFocus = false;
        if (engine::Collider2D* c = Self().SwitchedCollider(); c && c->Alive()) c->SetEnabled(false);
    }

  private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

// The item touch whose collider is switched with it (`colliderComponent`, scene data), so that a
// disabled item cannot be hit.
template <typename Derived, typename Manager>
class SwitchedColliderTouch : public DragToTargetTouch<Derived, Manager> {
  public:
    engine::Collider2D* colliderComponent = nullptr;

    engine::Collider2D* SwitchedCollider() const { return colliderComponent; }
};

// The sort item's touch (`sortItemComponent`, its item, and the switched collider): the grab, each
// move and the release go to the manager's HandleOnBeginTouch, HandleOnMoveTouch, HandleOnEndTouch.
template <typename Derived, typename Manager, typename SortItem>
class SortItemTouch : public SwitchedColliderTouch<Derived, Manager> {
  public:
    SortItem* sortItemComponent = nullptr;
};

}  // namespace minigames::shared::touch_manager
