#include "game/screens/pointer_down_sound_controller.h"

#include "engine/ui/button.h"
#include "game/audio/audio_manager.h"

void PointerDownSoundController::OnPointerDown(const engine::PointerEventData&) {
    // A button that does not take presses stays silent.
    if (auto* button = Object().GetComponent<engine::Button>(); button && !button->interactable) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(buttonSpecificSound);
}
