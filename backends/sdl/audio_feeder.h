#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/audio/realtime_mixer.h"

namespace engine {
struct AudioSystem;
}

namespace sdlapp {

// Plays the game's mixer through an SDL audio device. The device's callback mixes (a
// RealtimeMixer) a small block at a time, so a sound started in a frame leaves the mixer within a
// few milliseconds and a stalled frame does not starve the device; each frame the main thread
// moves the mixer's own account on by the frame's time and hands the voices over. Songs stream on
// the mixer's worker thread, clips load in the background. Without a device the mixer is only
// moved on by the frame's time, so sounds still start and end on time.
//
// The debug log gets each underrun, and each touch that starts a sound with the time from the
// touch to the block holding the sound's first sample leaving the mixer ("audio: touch to sound").
class AudioFeeder {
  public:
    static constexpr int kDeviceFrames = 256;  // 5.3 ms blocks at 48 kHz

    explicit AudioFeeder(engine::AudioSystem& audio);  // opens the default device (logs when there is none)
    ~AudioFeeder();
    AudioFeeder(const AudioFeeder&) = delete;
    AudioFeeder& operator=(const AudioFeeder&) = delete;

    bool HasDevice() const { return device_ != 0; }
    // A touch (a finger or button going down or up) taken in this frame, at `when` on SDL's
    // performance counter.
    void NoteTouch(Uint64 when);
    // Called once per frame after the game's frame of `deltaSeconds`.
    void Feed(double deltaSeconds);

    struct Stats {
        std::uint64_t underruns = 0;      // blocks in which a song's stream ran short while audible
        std::uint64_t lateCallbacks = 0;  // device callbacks more than two blocks after the last
        std::uint64_t callbacks = 0;
        std::vector<double> touchToSoundMs;  // one per touch that started a sound
    };
    const Stats& GetStats();
    // Writes the summary of the run (latency and underruns) to the debug log.
    void LogSummary();

  private:
    static void SDLCALL Callback(void* self, Uint8* stream, int len);
    void CheckTouchProbes();

    engine::AudioSystem& audio_;
    SDL_AudioDeviceID device_ = 0;
    int deviceFrames_ = kDeviceFrames;
    engine::RealtimeMixer realtime_;
    double advanceCarry_ = 0.0;  // fraction of a frame not yet advanced
    Uint64 frequency_ = 1;

    // The device thread's clock of its callbacks.
    std::atomic<std::uint64_t> lateCallbacks_{0};
    std::atomic<std::uint64_t> callbacks_{0};
    Uint64 lastCallback_ = 0;  // device thread only

    // Touch to sound: the touch of this frame, and the sounds started in frames with a touch that
    // have not been seen leaving the mixer yet.
    Uint64 frameTouch_ = 0;
    struct Probe {
        std::uint32_t slot;
        std::uint64_t serial;
        Uint64 touch;
        int framesLeft;  // given up after this many frames
    };
    std::vector<Probe> probes_;
    std::vector<std::uint64_t> lastSerials_;  // per voice slot, as last published
    std::uint64_t reportedUnderruns_ = 0;
    Stats stats_;
};

}  // namespace sdlapp
