#include "game/audio/pointer_down_sound_controller.h"

#include "engine/ui/button.h"
#include "game/audio/audio_manager.h"

void PointerDownSoundController::Awake() {
    if (auto* button = Object().GetComponent<engine::Button>()) {
        engine::Ref<PointerDownSoundController> self(this);
        token_ = button->onPointerDown.Add([self] {
            if (self && self->IsActiveAndEnabled()) self->OnPointerDown();
        });
    }
}

void PointerDownSoundController::OnDestroy() {
    if (auto* button = Object().GetComponent<engine::Button>()) button->onPointerDown.Remove(token_);
}

void PointerDownSoundController::OnPointerDown() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->Play(buttonSpecificSound.empty() ? "uiButtonClick" : buttonSpecificSound, true, 1.0f, false);
}
