#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

class Mixer;

// One sound source of the mixer: a clip with its own volume, pitch, loop flag and play
// position. Created and owned by a Mixer; the pointer stays valid until DestroyVoice.
// A new voice has no clip, volume 1, pitch 1, no loop and is stopped.
class MixerVoice {
  public:
    MixerVoice(const MixerVoice&) = delete;
    MixerVoice& operator=(const MixerVoice&) = delete;

    // Changing the clip stops the voice; setting the clip it already has changes nothing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    // 0..1 (clamped). Takes effect at the next Render, ramped across that block so a change
    // every frame does not click.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Playback rate multiplier: 2 plays twice as fast, one octave up. Clamped to kMinPitch..kMaxPitch.
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    static constexpr float kMinPitch = 1.0f / 64.0f;
    static constexpr float kMaxPitch = 16.0f;

    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // Plays from the clip's start, also when already playing. Without a clip it does nothing.
    void Play();
    void Stop();
    // False once a non-looping clip has played to its end, after Stop, and without a clip.
    bool IsPlaying() const { return playing_; }

    // Play position in the clip, in seconds from its start (0 when stopped).
    double PositionSeconds() const;
    // Moves the play position (clamped into the clip); the playing state is unchanged.
    void SetPositionSeconds(double seconds);

  private:
    friend class Mixer;
    MixerVoice() = default;

    // Fixed-point (32.32) clip frames per output frame; recomputed when pitch or clip change.
    void UpdateStep();
    // Output frames left before a non-looping clip ends (at least 1 while playing).
    uint64_t FramesUntilEnd() const;
    // Mixes `frames` output frames into `out` (stereo) and moves the voice on.
    void MixInto(float* out, size_t frames);
    // Moves on by `frames` output frames without mixing, exactly as MixInto would.
    void Skip(size_t frames);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float appliedVolume_ = 1.0f;  // volume at the end of the last rendered block
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    uint64_t position_ = 0;  // clip frames, 32.32 fixed point
    uint64_t step_ = 0;      // advance per output frame, 32.32 fixed point
};

}  // namespace engine
