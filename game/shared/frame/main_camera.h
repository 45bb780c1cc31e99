#pragma once

#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace minigames::shared::frame {

// A minigame scene's camera: "Main Camera", tagged "MainCamera", at z -10 looking at the scene,
// with its half-height and the colour behind the backdrop.
engine::Camera* MakeMainCamera(float halfHeight, engine::Color background);

}  // namespace minigames::shared::frame
