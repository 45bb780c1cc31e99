#include "game/minigames/mg08/topping_touch_controller.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg08/game_manager.h"
#include "game/minigames/mg08/topping_controller.h"

namespace minigames::mg08 {

void ToppingTouchController::Update() {
    engine::InputState& in = engine::Runtime::Current().Input();
    // The frame's controller picks up on the first move; a scoop is taken at touch-down already,
    // so a began first touch is handled as the grab (the mouse's press is followed by a held move
    // in the same frame, so it grabs at the press already).
    if (!FocusItem() && in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began) {
        if (engine::EventSystem* es = engine::EventSystem::Current())
            if (es->IsPointerOverGameObject()) return;
        const engine::Touch& t = in.GetTouch(0);
        HandleTouch(t.fingerId, {t.position.x, t.position.y, 0.0f}, engine::TouchPhase::Moved);
        return;
    }
    SingleTouchItemController::Update();
}

void ToppingTouchController::OnPickedUp() {
    engine::Tween::Kill(&Object());
    if (auto* topping = Object().GetComponent<ToppingController>()) {
        topping->ToFront(true);
        topping->EnableMask(false);
    }
    if (GameManager* manager = GameManager::Instance()) manager->StartHint(false);
}

void ToppingTouchController::OnDragMoved() {
    if (GameManager* manager = GameManager::Instance()) manager->OnMoveValidateScoopPosition(&Object());
}

void ToppingTouchController::OnReleased() {
    if (GameManager* manager = GameManager::Instance()) manager->ToppingFall(&Object(), 0.0f, nullptr);
}

}  // namespace minigames::mg08
