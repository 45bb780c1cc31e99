/*
 * Starts the idle loop and plays random happy animations; Start subscribes first, so completions
 * can reach the callback that SetExcited hands to PlayHappy.
 */
#include "game/shared/characters/spine_bunny_controller.h"

namespace minigames::shared::spine_controllers {

void SpineBunnyController::Start() {
    Subscribe();
    if (engine::AnimationState* s = State()) s->SetAnimation(0, "idle_blink", true);
}

void SpineBunnyController::SetExcited(engine::Callback<void()> callback) {
    PlayHappy(PickAnimation(happyAnimations), "idle_blink", std::move(callback));
}

}  // namespace minigames::shared::spine_controllers
