#pragma once

#include <SDL.h>

namespace sdlapp {

// The clock a FramePacer reads and sleeps with: SDL's by default, a fake one in tests.
struct PacerClock {
    Uint64 (*counter)() = &SDL_GetPerformanceCounter;
    Uint64 (*frequency)() = &SDL_GetPerformanceFrequency;
    void (*delay)(Uint32 ms) = &SDL_Delay;
};

// Measures each frame's time step and, when vsync does not pace the frames, sleeps to the
// runtime's target frame rate (a delay against a running deadline; never busy-waits).
class FramePacer {
  public:
    static constexpr double kMaxStep = 0.1;  // seconds; longer stalls count as this much

    explicit FramePacer(bool vsync, PacerClock clock = {});

    // Seconds since the previous frame began, clamped to 0..kMaxStep.
    double BeginFrame();
    // After the frame was presented. `forceSleep` paces even with vsync (a hidden window).
    void EndFrame(int targetFrameRate, bool forceSleep);
    bool VsyncPaces() const { return vsync_; }

  private:
    double Seconds(Uint64 ticks) const {
        return static_cast<double>(ticks) / static_cast<double>(frequency_);
    }

    PacerClock clock_;
    bool vsync_;
    Uint64 frequency_;
    Uint64 frameStart_;
    Uint64 lastEnd_ = 0;
    Uint64 deadline_ = 0;
    int fastFrames_ = 0;  // consecutive frames presented far faster than a screen refreshes
};

}  // namespace sdlapp
