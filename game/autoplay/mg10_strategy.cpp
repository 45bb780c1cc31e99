/*
 * Drags the balloon's right patch to the world position of the hole. The choice of patch is left
 * to the balloon component, so the work here is to wait until the round is open and the patch is
 * free.
 */
#include "game/autoplay/mg10_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg10/game_manager.h"
#include "game/minigames/mg10/hot_air_balloon_component.h"
#include "game/minigames/mg10/patch_component.h"

namespace autoplay {

std::optional<Gesture> BalloonShapesStrategy::Next() {
    using minigames::mg10::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed() || gm->RoundSolved() || !gm->hotAirBalloonComponent) return std::nullopt;
    minigames::mg10::PatchComponent* patch = gm->hotAirBalloonComponent->PatchRightComponent();
    // Being touchable is not enough: a patch in focus or in a tween is left alone as well.
    if (!patch || !patch->IsTouchable || patch->isFocus || engine::Tween::IsTweening(&patch->Object()))
        return std::nullopt;
    const engine::Vec2 from = ScreenOf(patch->GetTransform().Position());
    const engine::Vec2 to = ScreenOf(gm->hotAirBalloonComponent->HoleWorldPosition());
    if (!OnScreen(from) || !OnScreen(to)) return std::nullopt;
    return Gesture::Drag(from, to, 0.7f);
}

}  // namespace autoplay
