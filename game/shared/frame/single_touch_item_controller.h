#pragma once

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/shared/touch/screen_hit.h"

namespace minigames::shared::frame {

// The per-item touch controller of the minigames that drag one item at a time. Each item class
// derives from it (CRTP, so each class has its own `focusItem`) and supplies the hooks. Only the
// first touch counts; without touches on a desktop the left mouse button stands in. The item is
// picked up by the first moved event over it (never on began), follows the finger with its grab
// offset, and on release the controller disables itself until the manager enables it again.
// What every single-touch item controller shares whatever its class, for code that watches the
// items of any minigame (the random-input soak checks that none stays held once every finger has
// lifted, and that none is lost off screen).
class SingleTouchItem : public engine::Component {
  public:
    // This item is the one its class's finger is dragging.
    virtual bool HasFocus() const = 0;
};

// The single-touch input of one item for this frame, handed to `handle(fingerId, screen, phase)`:
// nothing while the pointer is over the interface, unless the item's class is `holding` one; the
// first touch only; without touches and off mobile the left mouse button stands in (finger -1: its
// press, then its hold and its lift while `item` is still active and enabled).
template <typename Handle>
void FeedFirstTouch(const engine::Component& item, bool mobile, bool holding, Handle handle) {
    engine::InputState& in = engine::Runtime::Current().Input();
    if (engine::EventSystem* es = engine::EventSystem::Current())
        if (!holding && es->IsPointerOverGameObject()) return;
    if (in.TouchCount() > 0) {
        const engine::Touch& t = in.GetTouch(0);
        handle(t.fingerId, engine::Vec3{t.position.x, t.position.y, 0.0f}, t.phase);
        return;
    }
    if (mobile) return;
    const engine::Vec3 m{in.MousePosition().x, in.MousePosition().y, 0.0f};
    if (in.MouseButtonDown()) handle(-1, m, engine::TouchPhase::Began);
    if (in.MouseButton() && item.IsActiveAndEnabled()) handle(-1, m, engine::TouchPhase::Moved);
    if (in.MouseButtonUp() && item.IsActiveAndEnabled()) handle(-1, m, engine::TouchPhase::Ended);
}

template <typename Derived>
class SingleTouchItemController : public SingleTouchItem {
  public:
    bool HasFocus() const override { return focusItem_.Get() == &Object(); }

    bool mobile = false;
    engine::Vec2 touchOffset;
    engine::Vec3 startPosition;

    static engine::SceneObject* FocusItem() { return focusItem_.Get(); }

    void HandleTouch(int /*touchFingerId*/, engine::Vec3 touchPosition, engine::TouchPhase phase) {
        engine::Camera* cam = engine::Camera::Main();
        if (!cam) return;
        engine::Vec3 world = cam->ScreenToWorldPoint(touchPosition);
        engine::SceneObject* self = &Object();
        // A canceled touch ends the drag like a lift: otherwise the item would stay the focus and
        // no item of its class could be picked up again.
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) {
            if (focusItem_.Get() != self) return;
            focusItem_ = {};
            OnReleased();
            SetEnabled(false);
            return;
        }
        if (phase != engine::TouchPhase::Moved) return;
        if (!focusItem_) {
            engine::Collider2D* hit =
                touch_manager::ColliderAtScreenPoint(*cam, {touchPosition.x, touchPosition.y});
            if (!hit || &hit->Object() != self) return;
            focusItem_ = engine::Ref<engine::SceneObject>(self);
            engine::Vec3 p = self->transform.Position();
            touchOffset = {p.x - world.x, p.y - world.y};
            OnPickedUp();
            return;
        }
        if (focusItem_.Get() != self) return;
        engine::Vec3 p = self->transform.Position();
        self->transform.SetPosition({world.x + touchOffset.x, world.y + touchOffset.y, DragZ(p.z)});
        OnDragMoved();
    }

  protected:
    // Bring to the front and stop the hint.
    virtual void OnPickedUp() {}
    // The manager's move test (may snap the item).
    virtual void OnDragMoved() {}
    // The manager's release decision (own goal, other goal, elsewhere).
    virtual void OnReleased() {}
    // The item's z while dragged; kept by default.
    virtual float DragZ(float currentZ) const { return currentZ; }

    void Start() override { mobile = engine::Runtime::Current().Input().IsMobilePlatform(); }

    void Update() override {
        FeedFirstTouch(*this, mobile, static_cast<bool>(focusItem_),
                       [this](int finger, engine::Vec3 screen, engine::TouchPhase phase) {
                           HandleTouch(finger, screen, phase);
                       });
    }

    void OnDisable() override {
        if (focusItem_.Get() == &Object()) focusItem_ = {};
    }

  private:
    static inline engine::Ref<engine::SceneObject> focusItem_;
};

}  // namespace minigames::shared::frame
