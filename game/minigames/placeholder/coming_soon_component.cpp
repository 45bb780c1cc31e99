#include "game/minigames/placeholder/coming_soon_component.h"

#include <cmath>

#include "game/audio/audio_manager.h"
#include "game/screens/ui_manager.h"

void ComingSoonComponent::OnEnable() {
    if (UiManager* ui = UiManager::Instance()) ui->ShowHomeButton(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMinigameBackgroundSong();
}

void ComingSoonComponent::Start() {
    if (picture) pictureBase_ = picture->transform.LocalPosition();
}

void ComingSoonComponent::Update() {
    float t = static_cast<float>(engine::Runtime::Current().Time());
    if (picture) {
        picture->transform.SetLocalPosition(
            {pictureBase_.x, pictureBase_.y + 0.18f * std::sin(t * 1.6f), pictureBase_.z});
        picture->transform.SetLocalRotation(5.0f * std::sin(t * 1.1f));
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        // The scale swings between 0.35 and 0.75; the 2.1 radians added per index keep
        // neighbouring stars out of step.
        float s = 0.55f + 0.2f * std::sin(t * 2.4f + static_cast<float>(i) * 2.1f);
        stars[i]->transform.SetLocalScale(s);
    }
}
