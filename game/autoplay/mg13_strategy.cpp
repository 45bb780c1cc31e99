/*
 * Goes through the current items and drags the first free one to the aeroplane it is matched with.
 * Item and aeroplane must both be at rest, since each gives one end of the drag.
 */
#include "game/autoplay/mg13_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg13/game_manager.h"
#include "game/minigames/mg13/sort_item_touch_component.h"

namespace autoplay {

std::optional<Gesture> AeroplaneColorsStrategy::Next() {
    using namespace minigames::mg13;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed()) return std::nullopt;
    for (SortItemComponent* item : gm->CurrentSortItemComponents()) {
        if (!item || !item->sortItemTouchComponent || !item->sortItemTouchComponent->IsActiveAndEnabled())
            continue;
        AeroplaneComponent* plane = item->MatchingAeroplaneComponent;
        if (!plane || engine::Tween::IsTweening(&item->Object()) ||
            engine::Tween::IsTweening(&plane->Object()))
            continue;
        // Both ends are raised by one world unit, so an item at (2, -3) is grabbed at (2, -2) and
        // the direction of the drag stays the same.
        engine::Vec2 from = ScreenOf(item->GetTransform().Position() + engine::Vec3{0.0f, 1.0f, 0.0f});
        engine::Vec2 to = ScreenOf(plane->GetTransform().Position() + engine::Vec3{0.0f, 1.0f, 0.0f});
        if (!OnScreen(from) || !OnScreen(to)) continue;
        return Gesture::Drag(from, to, 0.7f);
    }
    return std::nullopt;
}

}  // namespace autoplay
