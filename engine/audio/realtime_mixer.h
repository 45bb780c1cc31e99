#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/voice_mix.h"

namespace engine {

struct AudioClip;
class Mixer;
class MixerVoice;

// Mixes the voices of a Mixer on another thread, the audio device's callback, so that a sound
// started in a frame is heard a few milliseconds later whatever the main thread does next.
//
// Once per frame the main thread publishes the voices' settings (clip, volume, pitch, loop, and
// each Play or Stop as a new start); the device's thread renders from the latest published copy.
// The copies go through a triple buffer: neither side waits for the other and nothing is
// allocated. The device's thread keeps its own play positions. Clips stay alive while a copy that
// names them may be read (the copies hold them, and only the main thread lets them go).
class RealtimeMixer {
  public:
    static constexpr std::size_t kMaxVoices = 256;

    RealtimeMixer();
    RealtimeMixer(const RealtimeMixer&) = delete;
    RealtimeMixer& operator=(const RealtimeMixer&) = delete;

    // Main thread, once per frame (after the game's frame).
    void Publish(const Mixer& mixer);

    // The device's thread: `frames` frames of interleaved stereo float. `now` is the caller's clock
    // for this block (any unit; it is only handed back through LastStart).
    void Render(float* interleavedStereo, std::size_t frames, std::uint64_t now = 0);

    // --- read from any thread ---
    // Blocks in which a streamed sound ran short while audible.
    std::uint64_t Underruns() const { return underruns_.load(std::memory_order_relaxed); }
    // Frames rendered so far (the device stream's position).
    std::uint64_t FramesRendered() const { return framesRendered_.load(std::memory_order_relaxed); }
    // Where and when the sound started by `serial` first sounded: the stream frame of its first
    // sample and the `now` of that block. False until it has (only the latest start of each voice
    // is kept).
    bool StartOf(std::uint32_t voiceSlot, std::uint64_t serial, std::uint64_t& streamFrame,
                 std::uint64_t& when) const;

    // A voice's slot and the serial of its latest start, as Publish sees them (for matching
    // StartOf to the Play that made it).
    static std::uint32_t SlotOf(const MixerVoice& v);
    static std::uint64_t SerialOf(const MixerVoice& v);

  private:
    struct Control {
        const AudioClip* clip = nullptr;  // null: the slot has no voice or the voice cannot sound
        VoiceSettings settings;
        std::uint64_t serial = 0;
        std::uint64_t startPosition = 0;
        bool wanted = false;
    };
    struct Snapshot {
        std::array<Control, kMaxVoices> voices;
        std::array<std::shared_ptr<AudioClip>, kMaxVoices> keep;  // only the main thread touches these
        std::size_t count = 0;
        float master = 1.0f;
    };
    struct Playing {
        VoicePlayback playback;
        std::uint64_t serial = 0;
    };
    struct StartRecord {
        std::atomic<std::uint64_t> serial{0};
        std::atomic<std::uint64_t> streamFrame{0};
        std::atomic<std::uint64_t> when{0};
    };

    std::unique_ptr<Snapshot[]> snapshots_;  // three: written, handed over, read
    int back_ = 0;                           // the main thread's
    int front_ = 1;                          // the device thread's
    std::atomic<int> middle_{2};             // index | kFresh when it holds a newer copy
    static constexpr int kFresh = 4;
    std::vector<Playing> playing_;  // the device thread's, per slot
    std::unique_ptr<StartRecord[]> starts_;
    std::atomic<std::uint64_t> underruns_{0};
    std::atomic<std::uint64_t> framesRendered_{0};
};

}  // namespace engine
