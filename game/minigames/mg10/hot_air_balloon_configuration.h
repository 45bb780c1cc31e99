#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace minigames::mg10 {

// One balloon kind: the envelope, the patch that fits its hole, one that does not, and the hole.
// The pictures are white art tinted at run time, so each kind also carries its two colours.
struct HotAirBalloonVisualData {
    const engine::Sprite* Balloon = nullptr;
    const engine::Sprite* PatchRigth = nullptr;
    const engine::Sprite* PatchWrong = nullptr;
    const engine::Sprite* Hole = nullptr;
    engine::Color BalloonColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color PatchColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// Every balloon kind of the scene; the index is the kind id.
struct HotAirBalloonConfiguration {
    std::vector<HotAirBalloonVisualData> hotAirBalloonVisualList;
};

}  // namespace minigames::mg10
