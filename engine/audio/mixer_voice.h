#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_mix.h"

namespace engine {

class Mixer;
class StreamBuffer;

// One sound source of the mixer: a clip with its own volume, pitch, loop flag and play
// position. Created and owned by a Mixer; the pointer stays valid until DestroyVoice.
// A new voice has no clip, volume 1, pitch 1, no loop and is stopped.
//
// The voice is the main thread's account of the sound: Render and Advance move it on. When the
// mixer plays through a RealtimeMixer on another thread, that thread keeps its own play position and
// follows the voice's settings; a Play or Stop reaches it with the next Publish.
class MixerVoice {
  public:
    MixerVoice(const MixerVoice&) = delete;
    MixerVoice& operator=(const MixerVoice&) = delete;

    // Changing the clip stops the voice; setting the clip it already has changes nothing. A clip
    // still loading in the background does not play until it is ready.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    // 0..1 (clamped). Takes effect at the next Render, ramped across that block so a change
    // every frame does not click.
    void SetVolume(float volume);
    float Volume() const { return settings_.volume; }

    // Playback rate multiplier: 2 plays twice as fast, one octave up. Clamped to kMinPitch..kMaxPitch.
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    static constexpr float kMinPitch = 1.0f / 64.0f;
    static constexpr float kMaxPitch = 16.0f;

    void SetLoop(bool loop) { settings_.loop = loop; }
    bool Loop() const { return settings_.loop; }

    // Plays from the clip's start, also when already playing. Without a clip it does nothing.
    void Play();
    void Stop();
    // False once a non-looping clip has played to its end, after Stop, and without a clip.
    bool IsPlaying() const { return playback_.playing; }

    // Play position in the clip, in seconds from its start (0 when stopped).
    double PositionSeconds() const;
    // Moves the play position (clamped into the clip); the playing state is unchanged.
    void SetPositionSeconds(double seconds);

  private:
    friend class Mixer;
    friend class RealtimeMixer;
    explicit MixerVoice(Mixer* mixer, std::uint32_t slot) : mixer_(mixer), slot_(slot) {}

    void UpdateStep();
    // Takes a stream buffer for a streamed clip that had not been read yet when it was set.
    void EnsureStream();
    bool Mixable() const {
        return clip_ && clip_->ready && clip_->FrameCount() > 0 && settings_.step > 0 &&
               clip_->Streamed() == (settings_.stream != nullptr);
    }

    Mixer* mixer_;
    std::uint32_t slot_;  // stable index for the realtime mixer
    std::shared_ptr<AudioClip> clip_;
    float pitch_ = 1.0f;
    VoiceSettings settings_;
    VoicePlayback playback_;
    // What the realtime mixer follows: each Play or seek gives a new start (serial and position);
    // `wanted` is cleared only by Stop or a new clip (a one-shot that ran out here is left to run out
    // there by itself).
    std::uint64_t serial_ = 0;
    std::uint64_t startPosition_ = 0;
    bool wanted_ = false;
};

}  // namespace engine
