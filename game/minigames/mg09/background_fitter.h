#pragma once

#include "engine/core/object.h"

namespace minigames::mg09 {

// Keeps a background picture covering the main camera's whole view on any screen shape: centred
// on the camera and scaled so that no edge of the picture shows.
class BackgroundFitter : public engine::Component {
  protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace minigames::mg09
