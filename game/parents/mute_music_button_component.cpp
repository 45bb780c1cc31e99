/*
 * Keeps a muted flag and two icons of which one is shown at a time. SetIsMusicMuted changes only
 * the flag; the icons catch up on the next OnEnable or ChangeMusicButton call.
 */
#include "game/parents/mute_music_button_component.h"

#include <nlohmann/json.hpp>

void MuteMusicButtonComponent::ChangeMusicButton(bool isMuted) {
    if (onIcon) onIcon->SetActive(!isMuted);
    if (offIcon) offIcon->SetActive(isMuted);
}

void MuteMusicButtonComponent::ToggleMusic() {
    // The state and icons change before the event, so handlers already see the new value.
    isMusicMuted_ = !isMusicMuted_;
    ChangeMusicButton(isMusicMuted_);
    onClickAction.Raise(isMusicMuted_);
}

void MuteMusicButtonComponent::OnPointerDown(const engine::PointerEventData&) {
    ToggleMusic();
}

void MuteMusicButtonComponent::Describe(nlohmann::json& f) const {
    f["isMusicMuted"] = isMusicMuted_;
}
