/*
 * Turns the present state of the bus round into at most one drag per call. The early returns cover
 * a round or bus that is not ready; after them the first item that passes every check is dragged
 * to its slot. Nothing is kept between calls, so an item skipped now is simply looked at again
 * next time.
 */
#include "game/autoplay/mg05_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg05/bus_controller.h"
#include "game/minigames/mg05/game_manager.h"
#include "game/minigames/mg05/shape_slot_controller.h"
#include "game/minigames/mg05/sort_item_controller.h"
#include "game/minigames/mg05/sort_item_touch_controller.h"

namespace autoplay {

std::optional<Gesture> BusShapesStrategy::Next() {
    using minigames::mg05::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed() || !gm->Bus()) return std::nullopt;
    // A bus still driving in (or away) is no target.
    if (engine::Tween::IsTweening(&gm->Bus()->Object())) return std::nullopt;
    for (minigames::mg05::SortItemController* item : gm->currentShapeItemsToSort) {
        if (!item || !item->Alive()) continue;
        auto* touch = item->TouchController();
        if (!touch || !touch->IsActiveAndEnabled() || engine::Tween::IsTweening(&item->Object())) continue;
        minigames::mg05::ShapeSlotController* slot = gm->SlotOfShape(*item);
        if (!slot || !slot->SpriteTransform()) continue;
        engine::Vec2 from = ScreenOf(item->GetTransform().Position());
        engine::Vec2 to = ScreenOf(slot->SpriteTransform()->transform.Position());
        // A point off the screen rules out this item alone, and a later one in the list can still
        // be dragged in the same call.
        if (!OnScreen(from) || !OnScreen(to)) continue;
        return Gesture::Drag(from, to, 0.7f);
    }
    return std::nullopt;
}

}  // namespace autoplay
