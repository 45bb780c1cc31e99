#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/input/input.h"
#include "game/autoplay/gesture.h"

namespace autoplay {

class AutoplayDriver;

// Turns finger events into a frame's touches: fingers that are down and have no event this frame
// are reported as stationary, as a device would.
class InputInjector {
  public:
    void Apply(const std::vector<TouchEvent>& events, engine::InputFrame& frame);

  private:
    std::map<int, engine::Vec2> down_;
};

// For a windowed loop: a per-frame hook, called with the frame's input before the frame runs, that
// replaces the touches with the autoplay's (mouse input is dropped so it cannot interfere). When
// autoplay finishes it calls `onFinished(exitStatus)` once.
std::function<void(engine::InputFrame&)> MakeFrameInjector(AutoplayDriver& driver,
                                                           std::function<void(int)> onFinished);

}  // namespace autoplay
