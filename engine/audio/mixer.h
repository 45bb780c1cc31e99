#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_streamer.h"
#include "engine/audio/mixer_voice.h"

namespace engine {

// Mixes any number of voices into 48000 Hz interleaved stereo float. Clips of other rates are
// resampled on the fly (linear interpolation, which also carries each voice's pitch); mono clips
// sound on both channels. Voices are made and changed on the main thread. Render and Advance
// allocate nothing.
//
// Render mixes on the calling thread (tests, a build that feeds its device from the main thread);
// it fills the stream buffers itself unless the streamer runs its worker. A game window instead
// plays through a RealtimeMixer in the device's callback, and only Advances the mixer here, so that
// the game still sees which sounds play.
class Mixer {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A new stopped voice owned by the mixer; the pointer stays valid until DestroyVoice.
    MixerVoice* CreateVoice();
    // Removes a voice made by this mixer (other pointers are ignored).
    void DestroyVoice(MixerVoice* voice);
    size_t VoiceCount() const { return voices_.size(); }
    const std::vector<std::unique_ptr<MixerVoice>>& Voices() const { return voices_; }

    // 0..1 (clamped), applied to the sum of all voices.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }

    // Writes `frames` frames (2 * frames floats, L R L R ...) of the sum of all playing voices,
    // times the master volume, through a soft limiter: the output never leaves -1..1 and is
    // unchanged while it stays within +-kLimiterKnee.
    void Render(float* interleavedStereo, size_t frames);
    static constexpr float kLimiterKnee = 0.8f;

    // Moves every playing voice on by `frames` frames without mixing. Play positions and the
    // frame at which a one-shot stops are exactly those Render would give.
    void Advance(size_t frames);

    // The streamed clips' decoding.
    AudioStreamer& Streamer() { return streamer_; }
    // Gives a stream buffer to every voice whose clip has become a ready streamed clip since it was
    // set (after clips loaded in the background are installed), so that its first Play does not.
    void PrepareStreams();
    // Underruns of Render so far (a streamed voice found its buffer behind while audible).
    std::uint64_t Underruns() const { return underruns_; }

    // The sum through the soft limiter, in place (shared with the realtime mixer).
    static void Limit(float* interleavedStereo, size_t frames, float master);

  private:
    friend class MixerVoice;
    StreamBuffer* AcquireStream(std::shared_ptr<const AudioClip> clip) {
        return streamer_.Acquire(std::move(clip));
    }
    void ReleaseStream(StreamBuffer* buffer) { streamer_.Release(buffer); }
    std::uint64_t NextSerial() { return ++serial_; }

    // Declared first, so that it outlives the voices that read its buffers.
    AudioStreamer streamer_;
    std::vector<std::unique_ptr<MixerVoice>> voices_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint32_t nextSlot_ = 0;
    std::uint64_t serial_ = 0;
    std::uint64_t underruns_ = 0;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
