/*
 * Goes through the children of itemsToSort in order, looks up the bin for each item's colour and
 * returns the first drag that can be done now. Items that are not ready are passed over rather
 * than waited for, so one blocked item does not hold up the rest.
 */
#include "game/autoplay/mg04_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg04/bin_controller.h"
#include "game/minigames/mg04/bin_item_controller.h"
#include "game/minigames/mg04/bin_item_touch_controller.h"
#include "game/minigames/mg04/game_manager.h"

namespace autoplay {

std::optional<Gesture> LaundryStrategy::Next() {
    using minigames::mg04::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed() || !gm->itemsToSort) return std::nullopt;
    for (int i = 0; i < gm->itemsToSort->ChildCount(); ++i) {
        engine::SceneObject* item = gm->itemsToSort->Child(i);
        auto* piece = item->GetComponent<minigames::mg04::BinItemController>();
        auto* touch = item->GetComponent<minigames::mg04::BinItemTouchController>();
        // Children without both controllers are not sortable items and are skipped, as are items
        // that are disabled or still moving.
        if (!piece || !touch || !touch->IsActiveAndEnabled() || engine::Tween::IsTweening(item)) continue;
        minigames::mg04::BinController* bin = gm->BinOfColor(piece->ColorId());
        // Bins still popping up or sinking away are no target yet.
        if (!bin || engine::Tween::IsTweening(&bin->Object())) continue;
        engine::Vec2 from = ScreenOf(item->transform.Position());
        // Aims at the game's own landing point for the bin, not at the position of the bin object.
        engine::Vec2 to = ScreenOf(GameManager::LandingPoint(*bin));
        if (!OnScreen(from) || !OnScreen(to)) continue;
        return Gesture::Drag(from, to, 0.7f);
    }
    return std::nullopt;
}

}  // namespace autoplay
