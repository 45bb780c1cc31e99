#pragma once

#include <SDL.h>

#include <vector>

#include "engine/audio/mixer.h"

namespace sdlapp {

// Plays the mixer through an SDL audio device fed from the main thread: each frame it renders
// just enough to keep about 60 to 80 ms queued. Without a device the mixer is moved on by the
// frame's time instead, so sounds still start and end on time.
class AudioFeeder {
  public:
    static constexpr int kQueueFrames = engine::Mixer::kSampleRate * 80 / 1000;  // refilled up to 80 ms

    AudioFeeder();  // opens the default device (needs SDL's audio subsystem; logs when there is none)
    ~AudioFeeder();
    AudioFeeder(const AudioFeeder&) = delete;
    AudioFeeder& operator=(const AudioFeeder&) = delete;

    bool HasDevice() const { return device_ != 0; }
    // Called once per frame after the game's frame of `deltaSeconds`.
    void Feed(engine::Mixer& mixer, double deltaSeconds);

  private:
    SDL_AudioDeviceID device_ = 0;
    std::vector<float> buffer_;  // kQueueFrames stereo frames
    double advanceCarry_ = 0.0;  // fraction of a frame not yet advanced (no device)
};

}  // namespace sdlapp
