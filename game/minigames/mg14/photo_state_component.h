#pragma once

#include <vector>

#include "engine/anim/timeline.h"
#include "engine/core/object.h"
#include "game/minigames/mg14/outfit_configuration.h"

namespace minigames::mg14 {

// The photo picture shown for one outfit.
struct PhotoOutfitData {
    OutfitName Name = OutfitName::Tourist;
    engine::SceneObject* PhotoGameObject = nullptr;
};

// The photo of the dressed pair: which outfit's picture it shows, and its take and hide
// animations.
class PhotoStateComponent : public engine::Component {
  public:
    engine::Timeline* takePhotoTimeline = nullptr;
    engine::Timeline* hidePhotoTimeline = nullptr;
    std::vector<PhotoOutfitData> photoOutfitData;

    // Shows the picture of that outfit and hides the others.
    void SetPhoto(OutfitName outfitName);
    void PlayTakePhotoTimeline() { PlayFromStart(takePhotoTimeline); }
    void PlayHidePhotoTimeline() { PlayFromStart(hidePhotoTimeline); }

  private:
    // Stop, rewind, show the first frame at once, play.
    static void PlayFromStart(engine::Timeline* timeline);
};

}  // namespace minigames::mg14
