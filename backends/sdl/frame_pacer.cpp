/*
 * Measures frame steps and, where presenting does not wait for the screen, sleeps until a running
 * deadline. BeginFrame and EndFrame alternate, and the first deadline counts from the start that
 * BeginFrame stored.
 */
#include "backends/sdl/frame_pacer.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace sdlapp {
namespace {
// A vsynced present waits for the screen; frames this short mean it does not (a virtual display).
constexpr double kNoVsyncFrame = 0.004;
constexpr int kNoVsyncFrames = 30;
}  // namespace

FramePacer::FramePacer(bool vsync, PacerClock clock)
    : clock_(clock), vsync_(vsync), frequency_(clock_.frequency()), frameStart_(clock_.counter()) {}

double FramePacer::BeginFrame() {
    Uint64 now = clock_.counter();
    double step = now > frameStart_ ? Seconds(now - frameStart_) : 0.0;
    // The real time is stored even when the step is clamped, so the rest of a long stall is
    // dropped and not carried into later frames.
    frameStart_ = now;
    return std::clamp(step, 0.0, kMaxStep);
}

void FramePacer::EndFrame(int targetFrameRate, bool forceSleep) {
    Uint64 now = clock_.counter();
    if (vsync_ && lastEnd_ != 0) {
        // One slower frame resets the count; only an unbroken run turns vsync pacing off, and it
        // stays off.
        fastFrames_ = Seconds(now - lastEnd_) < kNoVsyncFrame ? fastFrames_ + 1 : 0;
        if (fastFrames_ >= kNoVsyncFrames) {
            engine::Log::Warning("vsync does not pace the frames here; sleeping to the target frame rate");
            vsync_ = false;
        }
    }
    if (vsync_ && !forceSleep) {
        lastEnd_ = now;
        // Zero means no deadline, so the next frame that sleeps counts from its own start.
        deadline_ = 0;
        return;
    }
    Uint64 interval = frequency_ / static_cast<Uint64>(targetFrameRate > 0 ? targetFrameRate : 60);
    // Adding to the old deadline, not to the current time, keeps sleep errors from piling up.
    deadline_ = deadline_ == 0 ? frameStart_ + interval : deadline_ + interval;
    if (deadline_ <= now) {
        deadline_ = now;  // behind: start counting again from here
    } else {
        // Rounds down: with 5.9 ms left it asks for 5.
        Uint32 ms = static_cast<Uint32>((deadline_ - now) * 1000 / frequency_);
        if (ms > 0) clock_.delay(ms);
    }
    lastEnd_ = clock_.counter();
}

}  // namespace sdlapp
