#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/mixer_voice.h"

namespace engine {

// Mixes any number of voices into 48000 Hz interleaved stereo float. Clips of other rates are
// resampled on the fly (linear interpolation, which also carries each voice's pitch); mono clips
// sound on both channels. Single-threaded: create voices, change them and render from one
// thread. Render and Advance allocate nothing.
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

  private:
    std::vector<std::unique_ptr<MixerVoice>> voices_;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
