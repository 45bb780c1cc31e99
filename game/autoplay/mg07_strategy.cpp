/*
 * Builds one drag from the bee to the landing point of the goal flower. The bee is checked first,
 * then the flower, then both screen points, and the first failure ends the call with no gesture.
 */
#include "game/autoplay/mg07_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg07/bee_controller.h"
#include "game/minigames/mg07/bee_touch_controller.h"
#include "game/minigames/mg07/flower_controller.h"
#include "game/minigames/mg07/game_manager.h"

namespace autoplay {

std::optional<Gesture> BeeStrategy::Next() {
    using minigames::mg07::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed() || !gm->beeController) return std::nullopt;
    engine::SceneObject& bee = gm->beeController->Object();
    auto* touch = gm->beeController->TouchController();
    // A bee in a tween is still changing place, so a start point read now could be stale by the
    // time the finger goes down.
    if (!touch || !touch->IsActiveAndEnabled() || engine::Tween::IsTweening(&bee)) return std::nullopt;
    minigames::mg07::FlowerController* flower = gm->GoalFlower();
    if (!flower || !flower->Object().ActiveInHierarchy()) return std::nullopt;
    engine::Vec2 from = ScreenOf(bee.transform.Position());
    engine::Vec2 to = ScreenOf(GameManager::LandingPoint(*flower));
    if (!OnScreen(from) || !OnScreen(to)) return std::nullopt;
    return Gesture::Drag(from, to, 0.8f);
}

}  // namespace autoplay
