#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class MixerVoice;

// One playing sound on an object: clip, volume, pitch, loop. It does not play by itself.
class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    float Volume() const;
    void SetVolume(float v);
    float Pitch() const;
    void SetPitch(float p);
    bool Loop() const;
    void SetLoop(bool loop);
    // From the clip's start; restarts when already playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnDestroy() override;

  private:
    std::shared_ptr<AudioClip> clip_;
    MixerVoice* voice_ = nullptr;
};

}  // namespace engine
