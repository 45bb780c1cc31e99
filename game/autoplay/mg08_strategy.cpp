/*
 * Serves a cupcake in two phases, told apart by whether its goal still has entries. While it has,
 * the wanted scoop is dragged to the drop point; once it is empty, the cupcake itself is dragged
 * to the feeding point. The phase is read from the game on each call and not stored here.
 */
#include "game/autoplay/mg08_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg08/cupcake_touch_controller.h"
#include "game/minigames/mg08/game_manager.h"
#include "game/minigames/mg08/topping_touch_controller.h"

namespace autoplay {

std::optional<Gesture> CupcakesStrategy::Next() {
    using minigames::mg08::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed()) return std::nullopt;
    engine::SceneObject* cupcake = gm->CurrentCupcake();
    // Tested before the phases split, so a moving cupcake holds back the scoops too.
    if (!cupcake || engine::Tween::IsTweening(cupcake)) return std::nullopt;
    // This branch returns on every path, so no scoop is looked up once the goal is empty.
    if (gm->currentCupcakeGoal.empty()) {
        auto* touch = cupcake->GetComponent<minigames::mg08::CupcakeTouchController>();
        if (!touch || !touch->IsActiveAndEnabled()) return std::nullopt;
        engine::Vec2 from = ScreenOf(cupcake->transform.Position());
        engine::Vec2 to = ScreenOf(gm->FeedingPoint());
        if (!OnScreen(from) || !OnScreen(to)) return std::nullopt;
        return Gesture::Drag(from, to, 0.7f);
    }
    engine::SceneObject* scoop = gm->WantedScoop();
    if (!scoop || engine::Tween::IsTweening(scoop)) return std::nullopt;
    auto* touch = scoop->GetComponent<minigames::mg08::ToppingTouchController>();
    if (!touch || !touch->IsActiveAndEnabled()) return std::nullopt;
    engine::Vec2 from = TouchPointOf(*scoop);  // the left scoop is cut by the edge of a 4:3 screen
    engine::Vec2 to = ScreenOf(gm->CupcakeDropPoint());
    if (!OnScreen(from) || !OnScreen(to)) return std::nullopt;
    return Gesture::Drag(from, to, 0.6f);
}

}  // namespace autoplay
