/*
 * Readies a character for sorting and excited animations: Update keeps calling InitSpine until the
 * animation state exists, and then the flag stops further tries.
 */
#include "game/shared/characters/spine_bee_controller.h"

namespace minigames::shared::spine_controllers {

void SpineBeeController::Awake() {
    SpineCharacter::Awake();
    if (!meshRenderer) meshRenderer = skeletonAnimation;
}

void SpineBeeController::InitSpine() {
    // The flag stays false while there is no state, because Subscribe would add nothing then.
    if (onAnimationEventCallbacks || !State()) return;
    Subscribe();
    onAnimationEventCallbacks = true;
}

void SpineBeeController::Update() {
    if (!onAnimationEventCallbacks) InitSpine();
}

void SpineBeeController::SetSortingOrder(int id) {
    if (meshRenderer) meshRenderer->sortingOrder = id;
}

void SpineBeeController::SetExcited(engine::Callback<void()> callback) {
    PlayHappy(PickAnimation(happyAnimations), "idle_blink", std::move(callback));
}

}  // namespace minigames::shared::spine_controllers
