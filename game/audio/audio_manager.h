#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/app/mono_singleton.h"

// One sound per key, each with its own audio source on the manager's object.
struct Sound {
    std::string name;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    engine::AudioSource* source = nullptr;
    bool loop = false;
};

// Plays every sound of the game by its key; background music cross-fades and obeys the persisted
// "sound" setting. Lives on a kept-alive object, so its fades go on across scene changes.
class AudioManager : public MonoSingleton<AudioManager> {
  public:
    void Play(const std::string& name) { Play(name, true, 1.0f, false); }
    void Play(const std::string& name, bool loop) { Play(name, false, 1.0f, loop); }
    void Play(const std::string& name, float pitch) { Play(name, false, pitch, false); }
    void Play(const std::string& name, bool cancelCurrent, float pitch, bool loop);
    void StopSound(const std::string& sound);
    void FadeIn(const std::string& snd, float FadeTime, bool loop);
    void FadeOut(const std::string& snd, float FadeTime);
    void FadeTo(const std::string& snd, float fadeTime, float newVol, bool loop, float startVol,
                bool fromStart);
    void PlayBgMusic(const std::string& s, float bgVol, bool fromStart);
    void PlayMinigameBackgroundSong();
    void EnableBgMusic(bool b);
    Sound* findSound(const std::string& name);
    std::optional<std::string> DefaultBgMusic;

    void LoadSoundsFromFile();
    void InitializePrefabSounds();
    const std::vector<Sound>& Sounds() const { return sounds_; }

    // Per key: playing, volume, pitch, loop (for the driver's dump).
    nlohmann::json DescribeSounds() const;

  protected:
    void OnSingletonAwake() override;

  private:
    engine::Sequence Fade(engine::AudioSource* source, float duration, float target);
    std::vector<Sound> sounds_;
};
