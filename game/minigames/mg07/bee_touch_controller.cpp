/*
 * Reports the bee's drag to the manager, which decides what a flower under the bee means. Each
 * drag step and the release first refresh insideSlotId through CheckForShapes, then pass it on.
 */
#include "game/minigames/mg07/bee_touch_controller.h"

#include "game/minigames/mg07/bee_controller.h"
#include "game/minigames/mg07/flower_controller.h"
#include "game/minigames/mg07/game_manager.h"

namespace minigames::mg07 {

void BeeTouchController::Awake() {
    cameraMain = engine::Camera::Main();
    flowerControllers.clear();
    flowerControllers.reserve(16);  // the copy made on the first drag then fits
}

void BeeTouchController::OnEnable() {
    SlotHoverItemController::OnEnable();
    // The manager enables this component when the bee has arrived, so this is also what ends the
    // pollen trail of the flight in.
    if (beeController) beeController->EnablePollenParticles(false);
}

void BeeTouchController::CheckForShapes() {
    // Copied once and then kept. insideSlotId is an index into this copy, but the manager applies
    // it to its own list, so both must hold the same flowers in the same order.
    if (flowerControllers.empty())
        if (GameManager* manager = GameManager::Instance()) flowerControllers = manager->FlowerControllers();
    TrackSlotUnderItem(flowerControllers,
                       [](const FlowerController& flower) -> std::optional<engine::Bounds> {
                           return flower.FlowerTouchBoxBounds();
                       });
}

void BeeTouchController::OnPickedUp() {
    // Taken at the grab because the manager sends the bee back here after a miss or a wrong
    // flower.
    startPosition = Object().transform.Position();
    if (beeController) {
        beeController->SetSortingOrder(kDragOrder);
        beeController->ShowBubble(false, false);
    }
    if (GameManager* manager = GameManager::Instance()) manager->StartHint(false);
}

void BeeTouchController::OnDragMoved() {
    CheckForShapes();
    if (GameManager* manager = GameManager::Instance())
        if (beeController) manager->OnMoveValidateItemsPosition(beeController, insideSlotId);
}

void BeeTouchController::OnReleased() {
    CheckForShapes();
    if (GameManager* manager = GameManager::Instance())
        if (beeController)
            manager->ValidateItemsPosition(beeController, {startPosition.x, startPosition.y}, insideSlotId);
}

}  // namespace minigames::mg07
