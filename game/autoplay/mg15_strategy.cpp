/*
 * Picks the first new item that is free to move and drags it to the box matched with it. The
 * checks run from the item to its box and then to the screen points, each failure moving on to the
 * next item.
 */
#include "game/autoplay/mg15_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg15/box_component.h"
#include "game/minigames/mg15/game_manager.h"
#include "game/minigames/mg15/sort_item_component.h"
#include "game/minigames/mg15/sort_item_touch_component.h"

namespace autoplay {

std::optional<Gesture> ToolSizesStrategy::Next() {
    using minigames::mg15::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed()) return std::nullopt;
    for (minigames::mg15::SortItemComponent* item : gm->newSortItemComponents) {
        if (!item || !item->sortItemTouchComponent || !item->sortItemTouchComponent->IsActiveAndEnabled())
            continue;
        engine::SceneObject& obj = item->Object();
        // An active touch component alone does not make a candidate: the item must also still sit
        // under the sort items' holder.
        if (obj.Parent() != gm->sortItemsHolder || engine::Tween::IsTweening(&obj)) continue;
        minigames::mg15::BoxComponent* box = item->MatchingBoxComponent();
        // The collider's bounds give the target point, so a box without a collider cannot be aimed
        // at.
        if (!box || !box->ColliderComponent()) continue;
        engine::Vec2 from = ScreenOf(obj.transform.Position());
        engine::Vec2 to = ScreenOf(box->ColliderComponent()->Bounds().center);
        if (!OnScreen(from) || !OnScreen(to)) continue;
        return Gesture::Drag(from, to, 0.7f);
    }
    return std::nullopt;
}

}  // namespace autoplay
