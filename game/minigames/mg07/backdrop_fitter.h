#pragma once

#include "engine/core/object.h"

namespace minigames::mg07 {

// Keeps the meadow picture covering the main camera's whole view on any screen shape: centred on
// the camera and scaled so that no edge of the picture shows.
class BackdropFitter : public engine::Component {
  protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace minigames::mg07
