/*
 * Passes the drag of an accessory on to the manager, which does the judging; this class only lifts
 * the item and remembers where it started. Without a manager the drag reports are dropped.
 */
#include "game/minigames/mg03/sort_item_touch_controller.h"

#include "game/minigames/mg03/game_manager.h"
#include "game/minigames/mg03/sort_item_controller.h"

namespace minigames::mg03 {

void SortItemTouchController::Start() {
    SingleTouchItemController::Start();
    // Taken once, in world space, so later drags still report the original spot.
    startPosition = Object().transform.Position();
}

void SortItemTouchController::OnPickedUp() {
    if (auto* item = Object().GetComponent<SortItemController>()) item->ToFront(true);
    if (GameManager* manager = GameManager::Instance()) manager->StartHint(false);
}

void SortItemTouchController::OnDragMoved() {
    if (GameManager* manager = GameManager::Instance()) manager->OnMoveValidateItemsPosition(&Object());
}

void SortItemTouchController::OnReleased() {
    if (GameManager* manager = GameManager::Instance())
        manager->ValidateItemsPosition(&Object(), {startPosition.x, startPosition.y});
}

}  // namespace minigames::mg03
