#include "game/minigames/mg07/bee_touch_controller.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg07/bee_controller.h"
#include "game/minigames/mg07/flower_controller.h"
#include "game/minigames/mg07/game_manager.h"

namespace minigames::mg07 {

namespace {

void GrowTo(FlowerController* flower, float scale) {
    engine::SceneObject* part = flower ? flower->GrowPart() : nullptr;
    if (!part) return;
    engine::Tween::Kill(part);
    engine::Tween::Scale(part, {scale, scale, 1.0f}, BeeTouchController::kHoverTime)
        .SetEase(engine::Ease::OutSine);
}

}  // namespace

void BeeTouchController::Awake() {
    cameraMain = engine::Camera::Main();
    flowerControllers.clear();
    flowerControllers.reserve(16);  // the copy made on the first drag then fits
}

void BeeTouchController::OnEnable() {
    previousInsideSlotId = -1;
    insideSlotId = -1;
    if (beeController) beeController->EnablePollenParticles(false);
}

void BeeTouchController::OnDisable() {
    SingleTouchItemController::OnDisable();
    previousInsideSlotId = -1;
    insideSlotId = -1;
}

void BeeTouchController::CheckForShapes() {
    if (flowerControllers.empty())
        if (GameManager* manager = GameManager::Instance()) flowerControllers = manager->FlowerControllers();
    const engine::Vec3 p = Object().transform.Position();
    insideSlotId = -1;
    for (std::size_t k = 0; k < flowerControllers.size(); ++k) {
        FlowerController* flower = flowerControllers[k];
        if (!flower) continue;
        engine::Vec3 closest = flower->FlowerTouchBoxBounds().ClosestPoint({p.x, p.y, 0.0f});
        float dx = closest.x - p.x;
        float dy = closest.y - p.y;
        if (dx * dx + dy * dy < 9.99999944e-11f) insideSlotId = static_cast<int>(k);
    }
    if (insideSlotId == previousInsideSlotId) return;
    if (insideSlotId >= 0) {
        for (FlowerController* flower : flowerControllers) GrowTo(flower, 1.0f);
        GrowTo(flowerControllers[static_cast<std::size_t>(insideSlotId)], kHoverScale);
    }
    if (previousInsideSlotId >= 0 && previousInsideSlotId < static_cast<int>(flowerControllers.size()))
        GrowTo(flowerControllers[static_cast<std::size_t>(previousInsideSlotId)], 1.0f);
    previousInsideSlotId = insideSlotId;
}

void BeeTouchController::OnPickedUp() {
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
