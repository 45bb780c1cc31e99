#pragma once

#include <vector>

#include "engine/core/math.h"

namespace monkey {

// One finger's event in screen pixels (origin bottom-left, y up), as a device reports it.
struct FingerAction {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int finger = 0;
    engine::Vec2 screen;
};

// What the monkey hands the loop for one frame (`repeat` frames when the frame is otherwise empty:
// a wait). Fingers that are down and have no action are reported as stationary by the loop.
struct FrameInput {
    std::vector<FingerAction> fingers;
    bool backKey = false;
    int width = 0;  // a new screen size when not 0
    int height = 0;
    int repeat = 1;
};

}  // namespace monkey
