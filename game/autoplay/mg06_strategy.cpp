/*
 * Follows the ingredient asked for and taps it once it is well inside the shelves' window. Any
 * check that fails returns nothing, and the next call reads the state afresh.
 */
#include "game/autoplay/mg06_strategy.h"

#include "game/minigames/mg06/game_manager.h"
#include "game/minigames/mg06/shelf_item_controller.h"
#include "game/minigames/mg06/shelf_item_touch_controller.h"

namespace autoplay {

namespace {
// How far inside the window's sides the ingredient must be, so that it is fully in sight.
constexpr float kSideMargin = 2.0f;
}  // namespace

std::optional<Gesture> CookingStrategy::Next() {
    using minigames::mg06::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed() || !gm->RequestOpen()) return std::nullopt;
    minigames::mg06::ShelfItemController* goal = gm->GoalItem();
    if (!goal || !goal->Object().ActiveInHierarchy()) return std::nullopt;
    auto* touch = goal->Object().GetComponent<minigames::mg06::ShelfItemTouchController>();
    if (!touch || !touch->IsActiveAndEnabled()) return std::nullopt;
    const engine::Vec3 p = goal->GetTransform().Position();
    // The margin is in world units: an ingredient at x = 5 needs both x = 3 and x = 7 inside the
    // window. Only its sides are tested this way; the height is taken at its own y.
    if (!gm->InsideShelvesWindow({p.x - kSideMargin, p.y}) ||
        !gm->InsideShelvesWindow({p.x + kSideMargin, p.y}))
        return std::nullopt;
    const engine::Vec2 at = ScreenOf(p);
    if (!OnScreen(at)) return std::nullopt;
    return Gesture::Tap(at);
}

}  // namespace autoplay
