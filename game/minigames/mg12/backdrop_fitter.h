#pragma once

#include "engine/core/object.h"

namespace minigames::mg12 {

// Keeps the playroom picture covering the main camera's whole view on every screen shape: centred
// on the camera and scaled so that no edge of the picture ever shows.
class BackdropFitter : public engine::Component {
  protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

}  // namespace minigames::mg12
