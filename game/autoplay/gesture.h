#pragma once

#include <vector>

#include "engine/core/math.h"

namespace autoplay {

// One finger's press, slide and lift in screen pixels (origin bottom-left, y up). The finger goes
// down at `from`, reports a move at `from` on the next frame (single-touch items pick up on a move),
// slides to `to` over `slideSeconds`, rests `holdSeconds`, and lifts at `to`.
struct Gesture {
    int finger = 0;
    engine::Vec2 from;
    engine::Vec2 to;
    float slideSeconds = 0.5f;
    float holdSeconds = 0.05f;
    // Game time to leave after the lift before the strategy is asked again.
    float settleSeconds = 0.3f;

    static Gesture Tap(engine::Vec2 at, float holdSeconds = 0.1f) {
        Gesture g;
        g.from = at;
        g.to = at;
        g.slideSeconds = 0.0f;
        g.holdSeconds = holdSeconds;
        return g;
    }
    static Gesture Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.6f) {
        Gesture g;
        g.from = from;
        g.to = to;
        g.slideSeconds = seconds;
        return g;
    }
};

// What a backend feeds into the frame: one finger event in screen pixels.
struct TouchEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int finger = 0;
    engine::Vec2 screen;
};

}  // namespace autoplay
