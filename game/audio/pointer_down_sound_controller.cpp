/*
 * Checks a Button on the same object first, then plays the element's own key or the default,
 * restarting a click that is still sounding.
 */
#include "game/audio/pointer_down_sound_controller.h"

#include "engine/ui/button.h"
#include "game/audio/audio_manager.h"

void PointerDownSoundController::OnPointerDown(const engine::PointerEventData&) {
    if (auto* button = Object().GetComponent<engine::Button>(); button && !button->interactable) return;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->Play(buttonSpecificSound.empty() ? "uiButtonClick" : buttonSpecificSound, true, 1.0f, false);
}
