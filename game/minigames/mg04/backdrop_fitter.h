#pragma once

#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
}

namespace minigames::mg04 {

// Keeps a backdrop picture covering the main camera's whole view, whatever the screen's shape:
// centred on the camera, scaled so that neither edge of the picture ever shows.
class BackdropFitter : public engine::Component {
  protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace minigames::mg04
