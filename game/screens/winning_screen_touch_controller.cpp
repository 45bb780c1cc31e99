/*
 * Turns touch or mouse input into this object's position: press and move put it under the pointer
 * in world space, and release parks it. Nothing is handled in a frame where the pointer is over a
 * UI object.
 */
#include "game/screens/winning_screen_touch_controller.h"

#include "engine/ui/event_system.h"

void WinningScreenTouchController::Update() {
    if (engine::EventSystem* es = engine::EventSystem::Current())
        if (es->IsPointerOverGameObject()) return;
    engine::InputState& in = engine::Runtime::Current().Input();
    if (in.TouchCount() > 0) {
        const engine::Touch& t = in.GetTouch(0);
        HandleTouch({t.position.x, t.position.y, 0.0f}, t.phase);
        // While a finger is down the mouse is not read, so one gesture is not handled twice.
        return;
    }
    if (mobile) return;
    engine::Vec3 m{in.MousePosition().x, in.MousePosition().y, 0.0f};
    // These are separate tests in this order, so a press and release within one frame still ends
    // parked.
    if (in.MouseButtonDown()) HandleTouch(m, engine::TouchPhase::Began);
    if (in.MouseButton()) HandleTouch(m, engine::TouchPhase::Moved);
    if (in.MouseButtonUp()) HandleTouch(m, engine::TouchPhase::Ended);
}

void WinningScreenTouchController::HandleTouch(engine::Vec3 screen, engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
        case engine::TouchPhase::Moved: {
            if (!mainCamera) return;
            engine::Vec3 w = mainCamera->ScreenToWorldPoint(screen);
            GetTransform().SetPosition({w.x, w.y, 0.0f});
            return;
        }
        case engine::TouchPhase::Ended:
            GetTransform().SetPosition(kParked);
            return;
        default:
            return;
    }
}
