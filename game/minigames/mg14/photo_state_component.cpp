/*
 * Shows one outfit's picture by deactivating the others and replays the photo's timelines from
 * time zero, skipping null pictures and null timelines.
 */
#include "game/minigames/mg14/photo_state_component.h"

namespace minigames::mg14 {

void PhotoStateComponent::SetPhoto(OutfitName outfitName) {
    for (const PhotoOutfitData& p : photoOutfitData)
        if (p.PhotoGameObject) p.PhotoGameObject->SetActive(p.Name == outfitName);
}

void PhotoStateComponent::PlayFromStart(engine::Timeline* timeline) {
    if (!timeline) return;
    timeline->Stop();
    timeline->SetTime(0.0f);
    timeline->Evaluate();
    timeline->Play();
}

}  // namespace minigames::mg14
