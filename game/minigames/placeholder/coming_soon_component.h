#pragma once

#include <vector>

#include "engine/core/object.h"

// The placeholder of a minigame that is not built yet: shows the overlay's home button, plays the
// minigame's song, and lets the big icon rock gently while the stars around it twinkle.
class ComingSoonComponent : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> picture;             // rocks and bobs
    std::vector<engine::Ref<engine::SceneObject>> stars;  // twinkle

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    engine::Vec3 pictureBase_;
};
