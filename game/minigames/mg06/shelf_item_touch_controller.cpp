/*
 * Turns the first touch into a pick-up, a drag and a hand-over to the manager. Update feeds
 * HandleTouch, which asks HitsThisItem whether the touch concerns this item, then calls PickUp and
 * finally Accept. The `focus` flag means "held" and links the phases: it is set in PickUp and
 * cleared before Accept, which also disables the component.
 */
#include "game/minigames/mg06/shelf_item_touch_controller.h"

#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg06/basket_controller.h"
#include "game/minigames/mg06/game_manager.h"
#include "game/minigames/mg06/shelf_item_controller.h"
#include "game/shared/frame/single_touch_item_controller.h"

namespace minigames::mg06 {

void ShelfItemTouchController::Start() {
    mobile = engine::Runtime::Current().Input().IsMobilePlatform();
    if (!cameraMain) cameraMain = engine::Camera::Main();
}

void ShelfItemTouchController::Update() {
    shared::frame::FeedFirstTouch(
        *this, mobile, focus,
        [this](int, engine::Vec3 screen, engine::TouchPhase phase) { HandleTouch(screen, phase); });
}

void ShelfItemTouchController::HandleTouch(engine::Vec3 touchPosition, engine::TouchPhase phase) {
    GameManager* gm = GameManager::Instance();
    if (!cameraMain) cameraMain = engine::Camera::Main();
    if (!gm || !cameraMain || !shelfItemController) return;
    const engine::Vec3 world = cameraMain->ScreenToWorldPoint(touchPosition);
    // Compared by pointer, so a second item with the same picture does not count as the requested
    // one.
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
            // The move that picks the item up does not drag it as well; following the finger
            // starts with the next move.
            if (!focus) {
                // Sliding onto a wrong ingredient does not blink it.
                if (requested && HitsThisItem(touchPosition, world)) PickUp(world);
                return;
            }
            engine::SceneObject& self = Object();
            self.transform.SetPosition({world.x + touchOffset.x, world.y + touchOffset.y, 0.0f});
            const engine::Vec3 p = self.transform.Position();
            BasketController* basket = gm->Basket();
            if (basket && basket->Bounds().Contains2D({p.x, p.y})) {
                insideBasket = true;
                // Ends a pick-up scaling that may still be running, so that it does not go on
                // during the jump to the basket.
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

// Dereferences cameraMain unchecked, so it may only be called after HandleTouch has made sure
// there is a camera.
bool ShelfItemTouchController::HitsThisItem(engine::Vec3 screen, engine::Vec3 world) const {
    GameManager* gm = GameManager::Instance();
    // Ingredients outside the window are out of sight behind the wall: they cannot be touched.
    if (!gm || !gm->InsideShelvesWindow({world.x, world.y})) return false;
    engine::Collider2D* hit = shared::touch_manager::ColliderAtScreenPoint(*cameraMain, {screen.x, screen.y});
    // Another object's collider found at that point makes the touch miss this item.
    return hit && &hit->Object() == &Object();
}

void ShelfItemTouchController::PickUp(engine::Vec3 world) {
    GameManager* gm = GameManager::Instance();
    engine::SceneObject& self = Object();
    focus = true;
    const engine::Vec3 p = self.transform.Position();
    // Keeps the grabbed spot under the finger: an item at x 3 touched at 2.6 gives an offset of
    // 0.4, so a finger at 5 puts the item at 5.4.
    touchOffset = {p.x - world.x, p.y - world.y};
    if (gm) gm->StopAndHideHint();
    // Off the shelf (which then stops and spreads the others); its local scale is now its world one.
    self.SetParent(nullptr, true);
    // Read after the unparenting, because the local scale changes with the parent. Multiplying
    // keeps the sign, so an item from a mirrored shelf stays mirrored.
    const engine::Vec3 s = self.transform.LocalScale();
    engine::Tween::Kill(&self);
    engine::Tween::Scale(&self, {s.x * kPickUpScale, s.y * kPickUpScale, s.z}, kPickUpTime)
        .SetEase(engine::Ease::OutSine);
    if (engine::SpriteRenderer* r = shelfItemController->SpriteRenderer()) {
        r->sortingOrder = kHeldOrder;
        // On the shelf the picture is drawn only inside the window's mask; without this the held
        // item would vanish on leaving it.
        r->maskInteraction = engine::MaskInteraction::None;
    }
}

void ShelfItemTouchController::Accept() {
    GameManager* gm = GameManager::Instance();
    SetEnabled(false);
    if (!gm) return;
    gm->BurstFingerParticles(Object().transform.Position());
    gm->JumpItemToBasket(shelfItemController);
}

}  // namespace minigames::mg06
