#pragma once

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace minigames::shared::frame {

// How a minigame widens its camera on squarish screens (aspect below 1.4: 4:3 yes, 16:10 no).
struct CameraRule {
    float halfHeight = 1.0f;  // added to the half-height, or the new half-height when `setSize`
    bool setSize = false;
    float moveUp = 0.0f;
};

// Applies the rule to an orthographic camera; a null camera is left alone. True when adjusted.
bool AdjustCameraSize(engine::Camera* camera, const CameraRule& rule);

}  // namespace minigames::shared::frame
