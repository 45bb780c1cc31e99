/*
 * Plays the door sound after a delay and, when opening, slides the door up, reporting back once it
 * has arrived.
 */
#include "game/minigames/mg06/garage_door_controller.h"

#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"

namespace minigames::mg06 {

void GarageDoorController::OpenDoor(bool open, float delay, std::function<void()> callback) {
    engine::Ref<GarageDoorController> self(this);
    openDelay.Start(delay, [self, open, callback = std::move(callback)] {
        if (!self) return;
        PlaySound("slideDoor");
        // When closing, or without a door object, the callback is dropped, so it can serve only as
        // a signal that the door has opened.
        if (!open || !self->root) return;
        engine::TweenHandle move =
            engine::Tween::MoveLocalY(self->root, kOpenLocalY, kOpenTime).SetEase(engine::Ease::InOutSine);
        if (callback) move.OnComplete(callback);
    });
}

void GarageDoorController::Describe(nlohmann::json& fields) const {
    fields["doorLocalY"] = root ? root->transform.LocalPosition().y : 0.0f;
    fields["opening"] = openDelay.timerRunning;
}

}  // namespace minigames::mg06
