/*
 * Turns the dragging of one picture into calls on the GameManager. Awake fetches the bus's slots,
 * Update tracks them against the picture, and the move and release handlers pass the item and
 * insideSlotId on for the manager to judge.
 */
#include "game/minigames/mg05/sort_item_touch_controller.h"

#include "engine/physics2d/box_collider2d.h"
#include "game/minigames/mg05/bus_controller.h"
#include "game/minigames/mg05/game_manager.h"
#include "game/minigames/mg05/shape_slot_controller.h"
#include "game/minigames/mg05/sort_item_controller.h"

namespace minigames::mg05 {

void SortItemTouchController::Awake() {
    if (!sortItemController) sortItemController = Object().GetComponent<SortItemController>();
    if (GameManager* gm = GameManager::Instance())
        if (BusController* bus = gm->Bus()) shapeSlotControllers = bus->ShapeSlotControllers();
    cameraMain = engine::Camera::Main();
}

// The tracking runs before the base update, so drag handlers called from within that update come
// after this frame's check.
void SortItemTouchController::Update() {
    // Every picture that can be dragged keeps its hover state while one of them is dragged.
    if (FocusItem()) CheckForShapes(Object().transform.Position());
    SingleTouchItemController::Update();
}

void SortItemTouchController::CheckForShapes(engine::Vec3 /*touchPosition*/) {
    TrackSlotUnderItem(shapeSlotControllers,
                       [](const ShapeSlotController& slot) -> std::optional<engine::Bounds> {
                           // A slot without a collider has no drop area, so it reports none.
                           if (!slot.BoxCollider()) return std::nullopt;
                           return slot.BoxCollider()->Bounds();
                       });
}

void SortItemTouchController::OnPickedUp() {
    // Kept until release, when OnReleased hands its x and y to ValidateItemsPosition as the place
    // the drag began.
    startPosition = Object().transform.Position();
    if (sortItemController) sortItemController->SetSortingOrder(kDraggedOrder);
    if (GameManager* gm = GameManager::Instance()) gm->StartHint(false);
}

void SortItemTouchController::OnDragMoved() {
    if (GameManager* gm = GameManager::Instance())
        if (sortItemController) gm->OnMoveValidateItemsPosition(sortItemController, insideSlotId);
}

void SortItemTouchController::OnReleased() {
    if (GameManager* gm = GameManager::Instance())
        if (sortItemController)
            gm->ValidateItemsPosition(sortItemController, {startPosition.x, startPosition.y}, insideSlotId);
}

}  // namespace minigames::mg05
