/*
 * Reduces a frame's touch or mouse input to one pointer and finds the object under a screen point.
 * The reader remembers between calls whether the current press began on the interface, so one
 * reader should follow a press from start to end.
 */
#include "game/menu/world_pointer.h"

#include "engine/core/object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

bool WorldPointerReader::Read(engine::EventSystem* events, bool mouseStandsIn, WorldPointer& out) {
    const engine::InputState& in = engine::Runtime::Current().Input();
    if (in.TouchCount() > 0) {
        const engine::Touch& t = in.GetTouch(0);
        out.id = t.fingerId;
        out.screen = t.position;
        out.phase = t.phase;
    } else if (mouseStandsIn && !in.IsMobilePlatform() &&
               (in.MouseButtonDown() || in.MouseButton() || in.MouseButtonUp())) {
        out.id = engine::EventSystem::kMousePointerId;
        out.screen = in.MousePosition();
        // Down is tested first, so a click pressed and released within one frame is reported as
        // Began.
        out.phase = in.MouseButtonDown() ? engine::TouchPhase::Began
                    : in.MouseButtonUp() ? engine::TouchPhase::Ended
                                         : engine::TouchPhase::Moved;
    } else {
        pressId_ = kNoPress;
        return false;
    }
    bool overNow = events && events->IsPointerOverGameObject(out.id);
    // A new press: it began now, or the first pointer is another one than before.
    if (out.phase == engine::TouchPhase::Began || out.id != pressId_) {
        // Began counts as new even with an unchanged id, since finger ids are reused.
        pressId_ = out.id;
        pressOnInterface_ = overNow;
    }
    out.onInterface = overNow || pressOnInterface_;
    // Forgotten only after onInterface is set, so the lifting frame still belongs to the interface
    // if the press began there.
    if (out.phase == engine::TouchPhase::Ended || out.phase == engine::TouchPhase::Canceled)
        pressId_ = kNoPress;
    return true;
}

engine::SceneObject* ColliderObjectUnder(const engine::Camera& camera, engine::Vec2 screen) {
    float depth = -camera.GetTransform().Position().z;
    engine::Vec3 world = camera.ScreenToWorldPoint({screen.x, screen.y, depth});
    // A ray of zero length tests just the point itself.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f});
    return hit ? hit.Object() : nullptr;
}
