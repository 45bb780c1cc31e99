/*
 * Goes through the game manager's pairings and returns a drag for the first one whose item and
 * snail are both ready. Nothing is remembered between calls, so a failed drag is offered again,
 * and an empty result makes the driver ask again later.
 */
#include "game/autoplay/mg03_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg03/game_manager.h"
#include "game/minigames/mg03/snail_spine_controller.h"
#include "game/minigames/mg03/sort_item_controller.h"
#include "game/minigames/mg03/sort_item_touch_controller.h"

namespace autoplay {

std::optional<Gesture> SnailStrategy::Next() {
    using minigames::mg03::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed()) return std::nullopt;
    for (const GameManager::Pairing& pair : gm->Pairings()) {
        engine::SceneObject& item = pair.item->Object();
        auto* touch = item.GetComponent<minigames::mg03::SortItemTouchController>();
        // A disabled touch controller or a running tween means the item cannot be picked up now;
        // the next pairing is tried instead.
        if (!touch || !touch->IsActiveAndEnabled() || engine::Tween::IsTweening(&item)) continue;
        // Snails still popping up or already driving off are no target yet.
        if (pair.snail->DrivingAway() || engine::Tween::IsTweening(&pair.snail->Object())) continue;
        engine::Vec2 from = ScreenOf(item.transform.Position());
        engine::Vec2 to = ScreenOf(GameManager::LandingPoint(*pair.snail));
        // Both ends must be on screen, since the finger has to press at one and lift at the other.
        if (!OnScreen(from) || !OnScreen(to)) continue;
        return Gesture::Drag(from, to, 0.7f);
    }
    return std::nullopt;
}

}  // namespace autoplay
