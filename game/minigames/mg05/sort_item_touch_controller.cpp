#include "game/minigames/mg05/sort_item_touch_controller.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg05/bus_controller.h"
#include "game/minigames/mg05/game_manager.h"
#include "game/minigames/mg05/shape_slot_controller.h"
#include "game/minigames/mg05/sort_item_controller.h"

namespace minigames::mg05 {

namespace {

void ScaleGrowPart(ShapeSlotController* slot, engine::Vec3 to, float seconds) {
    engine::SceneObject* part = slot ? slot->GrowPart() : nullptr;
    if (!part) return;
    engine::Tween::Kill(part);
    engine::Tween::Scale(part, to, seconds).SetEase(engine::Ease::OutSine);
}

}  // namespace

void SortItemTouchController::Awake() {
    if (!sortItemController) sortItemController = Object().GetComponent<SortItemController>();
    if (GameManager* gm = GameManager::Instance())
        if (BusController* bus = gm->Bus()) shapeSlotControllers = bus->ShapeSlotControllers();
    cameraMain = engine::Camera::Main();
}

void SortItemTouchController::OnEnable() {
    previousInsideSlotId = -1;
    insideSlotId = -1;
}

void SortItemTouchController::OnDisable() {
    SingleTouchItemController::OnDisable();
    previousInsideSlotId = -1;
    insideSlotId = -1;
}

void SortItemTouchController::Update() {
    // Every picture that can be dragged keeps its hover state while one of them is dragged.
    if (FocusItem()) CheckForShapes(Object().transform.Position());
    SingleTouchItemController::Update();
}

void SortItemTouchController::CheckForShapes(engine::Vec3 /*touchPosition*/) {
    const engine::Vec3 p = Object().transform.Position();
    insideSlotId = -1;
    for (std::size_t k = 0; k < shapeSlotControllers.size(); ++k) {
        ShapeSlotController* slot = shapeSlotControllers[k];
        if (!slot || !slot->BoxCollider()) continue;
        engine::Vec3 c = slot->BoxCollider()->Bounds().ClosestPoint({p.x, p.y, 0.0f});
        const float dx = c.x - p.x;
        const float dy = c.y - p.y;
        if (dx * dx + dy * dy < 9.99999944e-11f) insideSlotId = static_cast<int>(k);
    }
    if (insideSlotId != previousInsideSlotId) {
        const auto count = static_cast<int>(shapeSlotControllers.size());
        if (insideSlotId >= 0) {
            for (ShapeSlotController* slot : shapeSlotControllers) ScaleGrowPart(slot, {1, 1, 1}, kHoverTime);
            ScaleGrowPart(shapeSlotControllers[static_cast<std::size_t>(insideSlotId)],
                          {kHoverScale, kHoverScale, 1.0f}, kHoverTime);
        }
        if (previousInsideSlotId >= 0 && previousInsideSlotId < count)
            ScaleGrowPart(shapeSlotControllers[static_cast<std::size_t>(previousInsideSlotId)], {1, 1, 1},
                          kHoverTime);
    }
    previousInsideSlotId = insideSlotId;
}

void SortItemTouchController::OnPickedUp() {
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
