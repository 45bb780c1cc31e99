#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/mixer.h"

namespace webapp {

// Plays the mixer through Web Audio, fed from the main loop: each frame it renders just enough to
// keep about kLeadMs scheduled ahead of the audio clock (two frames at 60 Hz, near the desktop's
// latency). Until the browser lets sound start (a first touch or key on most browsers), or while
// the tab is hidden, the mixer is moved on by the frame's time instead, so sounds still start and
// end on time.
class WebAudio {
  public:
    static constexpr int kLeadMs = 34;
    static constexpr int kLeadFrames = engine::Mixer::kSampleRate * kLeadMs / 1000;

    WebAudio();
    void Feed(engine::Mixer& mixer, double deltaSeconds);
    // Hidden tab: the audio context is suspended (and resumed when the tab shows again).
    void SetPaused(bool paused);

  private:
    std::vector<float> buffer_;  // kLeadFrames stereo frames
    double advanceCarry_ = 0.0;
    bool available_ = false;
};

}  // namespace webapp
