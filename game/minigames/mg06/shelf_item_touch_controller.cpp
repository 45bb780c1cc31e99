/*
 * Turns touch or mouse input into picking up, dragging and accepting one ingredient. Update feeds
 * phases to HandleTouch, where `focus` marks the item as held: PickUp sets it, and entering the
 * basket or letting go clears it. Both of those ways out end in Accept, which disables this
 * component and passes the item to the GameManager.
 */
#include "game/minigames/mg06/shelf_item_touch_controller.h"

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg06/basket_controller.h"
#include "game/minigames/mg06/game_manager.h"
#include "game/minigames/mg06/shelf_item_controller.h"

namespace minigames::mg06 {

void ShelfItemTouchController::Start() {
    mobile = engine::Runtime::Current().Input().IsMobilePlatform();
    if (!cameraMain) cameraMain = engine::Camera::Main();
}

void ShelfItemTouchController::Update() {
    engine::InputState& in = engine::Runtime::Current().Input();
    // The interface blocks new touches only. A held item keeps getting events above it, or its
    // release there would be missed and the item would stay held.
    if (engine::EventSystem* es = engine::EventSystem::Current())
        if (!focus && es->IsPointerOverGameObject()) return;
    if (in.TouchCount() > 0) {
        const engine::Touch& t = in.GetTouch(0);
        HandleTouch({t.position.x, t.position.y, 0.0f}, t.phase);
        return;
    }
    // On mobile the mouse branch is skipped even when there is no touch.
    if (mobile) return;
    const engine::Vec3 m{in.MousePosition().x, in.MousePosition().y, 0.0f};
    if (in.MouseButtonDown()) HandleTouch(m, engine::TouchPhase::Began);
    if (in.MouseButton() && IsActiveAndEnabled()) HandleTouch(m, engine::TouchPhase::Moved);
    // The Moved call just above may have accepted the item and disabled this component, so the
    // state is tested again within the same frame.
    if (in.MouseButtonUp() && IsActiveAndEnabled()) HandleTouch(m, engine::TouchPhase::Ended);
}

void ShelfItemTouchController::HandleTouch(engine::Vec3 touchPosition, engine::TouchPhase phase) {
    GameManager* gm = GameManager::Instance();
    if (!cameraMain) cameraMain = engine::Camera::Main();
    if (!gm || !cameraMain || !shelfItemController) return;
    const engine::Vec3 world = cameraMain->ScreenToWorldPoint(touchPosition);
    // This compares the objects themselves, not their item ids, so another ingredient with the
    // same picture still counts as wrong.
    const bool requested = gm->GoalItem() == shelfItemController;
    switch (phase) {
        case engine::TouchPhase::Began:
            if (focus || !HitsThisItem(touchPosition, world)) return;
            if (!requested) {
                shelfItemController->BlinkWrong();
                return;
            }
            PickUp(world);
            PlaySound("sortItemClick");
            return;
        case engine::TouchPhase::Moved: {
            if (!focus) {
                // Sliding onto a wrong ingredient does not blink it.
                if (requested && HitsThisItem(touchPosition, world)) PickUp(world);
                return;
            }
            engine::SceneObject& self = Object();
            // The offset keeps the grabbed spot under the finger: an item at x 3 touched at 2.8
            // has offset 0.2, and moving the finger to 5 puts it at 5.2.
            self.transform.SetPosition({world.x + touchOffset.x, world.y + touchOffset.y, 0.0f});
            const engine::Vec3 p = self.transform.Position();
            BasketController* basket = gm->Basket();
            // The item's own position is tested, not the finger's, which may be off by
            // touchOffset.
            if (basket && basket->Bounds().Contains2D({p.x, p.y})) {
                insideBasket = true;
                // Stops the pick-up scaling, which may still be running, before the item is passed
                // on.
                engine::Tween::Kill(&self);
                focus = false;
                Accept();
            }
            return;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // A lift (or a touch the system took away) anywhere sends the held ingredient off.
            if (!focus) return;
            focus = false;
            insideBasket = false;
            Accept();
            return;
        default:
            return;
    }
}

bool ShelfItemTouchController::HitsThisItem(engine::Vec3 screen, engine::Vec3 world) const {
    GameManager* gm = GameManager::Instance();
    // Ingredients outside the window are out of sight behind the wall: they cannot be touched.
    if (!gm || !gm->InsideShelvesWindow({world.x, world.y})) return false;
    engine::Ray ray = cameraMain->ScreenPointToRay({screen.x, screen.y});
    // The ray yields a single hit, so where ingredients overlap, only the one it reports reacts to
    // the touch.
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y});
    return hit.collider && &hit.collider->Object() == &Object();
}

void ShelfItemTouchController::PickUp(engine::Vec3 world) {
    GameManager* gm = GameManager::Instance();
    engine::SceneObject& self = Object();
    focus = true;
    const engine::Vec3 p = self.transform.Position();
    touchOffset = {p.x - world.x, p.y - world.y};
    if (gm) gm->StopAndHideHint();
    // Off the shelf (which then stops and spreads the others); its local scale is now its world one.
    self.SetParent(nullptr, true);
    const engine::Vec3 s = self.transform.LocalScale();
    // The item may still be sliding from an earlier spread of the shelf; that tween would pull
    // against the finger.
    engine::Tween::Kill(&self);
    engine::Tween::Scale(&self, {s.x * kPickUpScale, s.y * kPickUpScale, s.z}, kPickUpTime)
        .SetEase(engine::Ease::OutSine);
    // Once off the shelf the item is dragged outside the window, where the mask would hide it.
    if (engine::SpriteRenderer* r = shelfItemController->SpriteRenderer()) {
        r->sortingOrder = kHeldOrder;
        r->maskInteraction = engine::MaskInteraction::None;
    }
}

void ShelfItemTouchController::Accept() {
    GameManager* gm = GameManager::Instance();
    // Disabling comes first, so Update cannot pick the item up again while it jumps to the basket.
    SetEnabled(false);
    if (!gm) return;
    gm->BurstFingerParticles(Object().transform.Position());
    gm->JumpItemToBasket(shelfItemController);
}

}  // namespace minigames::mg06
