/*
 * Finds the first item that can be picked up and whose matching animal is active, and drags it to
 * that animal. An item that fails a check gives way to the next one in the list.
 */
#include "game/autoplay/mg14_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg14/game_manager.h"
#include "game/minigames/mg14/sort_item_touch_component.h"

namespace autoplay {

std::optional<Gesture> DressUpStrategy::Next() {
    using namespace minigames::mg14;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed()) return std::nullopt;
    for (SortItemComponent* item : gm->sortItemComponents) {
        if (!item || !item->sortItemTouchComponent || !item->sortItemTouchComponent->IsActiveAndEnabled())
            continue;
        AnimalComponent* animal = item->MatchingAnimalComponent;
        // The animal has to be still as well as the item, because the target point is worked out
        // from it now and not updated during the drag.
        if (!animal || !animal->Object().ActiveInHierarchy() || engine::Tween::IsTweening(&item->Object()) ||
            engine::Tween::IsTweening(&animal->Object()))
            continue;
        engine::Vec2 from = ScreenOf(item->GetTransform().Position());
        engine::Vec2 to = ScreenOf(animal->GetOutfitPieceGoalWorldPosition(OutfitPieceGoalPosition::Center));
        if (!OnScreen(from) || !OnScreen(to)) continue;
        return Gesture::Drag(from, to, 0.7f);
    }
    return std::nullopt;
}

}  // namespace autoplay
