/*
 * Switches a clothespin between its show and hide timelines, stopping both first so they never
 * pull at it together.
 */
#include "game/minigames/mg04/clothespin_controller.h"

namespace minigames::mg04 {

void ClothespinController::ChangeAnimation(bool show) {
    lastShown_ = show;
    if (showPlayableDirector) showPlayableDirector->Stop();
    if (hidePlayableDirector) hidePlayableDirector->Stop();
    engine::Timeline* t = show ? showPlayableDirector : hidePlayableDirector;
    if (!t) return;
    t->SetTime(0.0f);
    t->Play();
}

}  // namespace minigames::mg04
