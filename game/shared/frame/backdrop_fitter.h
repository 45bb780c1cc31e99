#pragma once

#include "engine/core/object.h"

namespace minigames::shared::frame {

// Keeps a backdrop sprite covering the whole view, whatever the screen's shape: it follows the
// main camera and scales its picture up (keeping the aspect) until no edge shows.
class BackdropFitter : public engine::Component {
  public:
    // Never scaled below the picture's own size (so a floor line stays where the scene stands).
    bool neverBelowOwnSize = false;
    // Follows the camera's y too; off keeps the backdrop's own height.
    bool followCameraY = true;

  protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace minigames::shared::frame
