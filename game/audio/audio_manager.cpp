/*
 * Keeps one Sound per key, pairing a loaded clip with its own audio source, and starts, stops or
 * fades these sounds by key. Waking loads the clips first and then resets the sources, so lookups
 * work only after that. The play and fade calls go through findSound, and gradual volume changes
 * run as the Fade sequence, one step per frame. Music is layered on top: DefaultBgMusic remembers
 * the current track, and each entry's stored volume is the level to which EnableBgMusic returns.
 */
#include "game/audio/audio_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "game/app/app_settings.h"
#include "game/app/minigame_type.h"
#include "game/audio/sfx_definitions.h"

void AudioManager::OnSingletonAwake() {
    LoadSoundsFromFile();
    InitializePrefabSounds();
}

// Rebuilds the table from the static definitions. A definition whose clip is missing is logged and
// left out, so its key later counts as unknown. Clearing the table invalidates any Sound pointer
// obtained earlier from findSound.
void AudioManager::LoadSoundsFromFile() {
    auto& audio = engine::AudioSystem::Get();
    audio.LoadClips(engine::JoinPath(engine::Platform::Get().assetPath, "audio"));
    sounds_.clear();
    // The number of definitions is the upper limit, so the vector does not reallocate while it is
    // filled.
    sounds_.reserve(SfxDefinitions::soundDefs.size());
    for (const SoundDefinition& def : SfxDefinitions::soundDefs) {
        std::shared_ptr<engine::AudioClip> clip = audio.clips.Find(def.filename);
        if (!clip) {
            engine::Log::Error(std::string("Filename: ") + def.filename + " is not found in audio folder");
            continue;
        }
        Sound s;
        s.name = def.name;
        s.clip = std::move(clip);
        s.volume = def.volume;
        sounds_.push_back(std::move(s));
    }
    for (Sound& s : sounds_) {
        s.source = Object().AddComponent<engine::AudioSource>();
        s.source->SetClip(s.clip);
        s.source->SetVolume(s.volume);
        s.source->SetPitch(s.pitch);
        s.source->SetLoop(s.loop);
    }
}

// Applies the stored settings to the sources again and stops them, so the manager begins in
// silence.
void AudioManager::InitializePrefabSounds() {
    for (Sound& s : sounds_) {
        if (!s.source) continue;
        s.source->SetClip(s.clip);
        s.source->SetVolume(s.volume);
        s.source->SetPitch(s.pitch);
        s.source->SetLoop(s.loop);
        s.source->Stop();
    }
}

// Linear search where the first match wins. The returned pointer refers into sounds_, so it must
// not be kept across a reload; null means an unknown key, which has already been logged.
Sound* AudioManager::findSound(const std::string& name) {
    for (Sound& s : sounds_)
        if (s.name == name) return &s;
    engine::Log::Warning("Sound: " + name + " not found!");
    return nullptr;
}

void AudioManager::Play(const std::string& name, bool cancelCurrent, float pitch, bool loop) {
    Sound* s = findSound(name);
    if (!s) return;
    // The line is built only while the debug log is on: a tap's sound allocates nothing.
    if (engine::Log::DebugEnabled()) engine::Log::Info("Play sound: " + name);
    // Pitch and loop are stored as well as applied, so the entry describes the latest request. The
    // source takes them even when the sound is already running and is not restarted.
    s->pitch = pitch;
    s->loop = loop;
    s->source->SetLoop(loop);
    s->source->SetPitch(pitch);
    s->source->SetVolume(s->volume);
    // With cancelCurrent false a running sound carries on under the new settings; with true it is
    // played anew.
    if (!s->source->IsPlaying() || cancelCurrent) s->source->Play();
}

void AudioManager::StopSound(const std::string& sound) {
    Sound* s = findSound(sound);
    if (s && s->source && s->source->IsPlaying()) s->source->Stop();
}

void AudioManager::FadeIn(const std::string& snd, float FadeTime, bool loop) {
    Sound* s = findSound(snd);
    if (!s) return;
    s->source->Play();
    // The fade begins from silence and goes up to full volume, 1.0, not to the entry's stored
    // volume.
    s->source->SetVolume(0.0f);
    s->source->SetLoop(loop);
    StartSequence(Fade(s->source, FadeTime, 1.0f));
}

// Lowers the volume to zero but leaves the source playing, so a later FadeTo on the same key can
// raise it again without a new start.
void AudioManager::FadeOut(const std::string& snd, float FadeTime) {
    Sound* s = findSound(snd);
    if (!s) return;
    StartSequence(Fade(s->source, FadeTime, 0.0f));
}

void AudioManager::FadeTo(const std::string& snd, float fadeTime, float newVol, bool loop, float startVol,
                          bool fromStart) {
    Sound* s = findSound(snd);
    if (!s) return;
    // startVol matters only when playback begins here. A track already running, with fromStart
    // false, fades from whatever volume it has now.
    if (!s->source->IsPlaying() || fromStart) {
        s->source->SetVolume(startVol);
        s->source->Play();
    }
    s->source->SetLoop(loop);
    // Remembered so that EnableBgMusic(true) restores this level after the music was muted.
    s->volume = newVol;
    StartSequence(Fade(s->source, fadeTime, newVol));
}

engine::Sequence AudioManager::Fade(engine::AudioSource* source, float duration, float target) {
    // The manager owns its sources, so the pointer lives as long as this sequence's host.
    float start = source->Volume();
    if (engine::Log::DebugEnabled()) engine::Log::Info("start vol: " + std::to_string(start));
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Runtime::Current().DeltaTime();
        // The volume runs linearly from start to target. For example, 0.125 s into a 0.5 s fade
        // from 1.0 to 0.0 gives 1.0 + 0.25 * (0.0 - 1.0) = 0.75. The clamp stops a long last frame
        // from overshooting the target.
        source->SetVolume(start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (target - start));
        co_await engine::NextFrame();
    }
}

void AudioManager::PlayBgMusic(const std::string& s, float bgVol, bool fromStart) {
    if (!AppSettings::backgroundMusicEnabled) return;
    // Checked before anything changes, so an unknown key leaves the current track and
    // DefaultBgMusic untouched.
    bool known = std::any_of(sounds_.begin(), sounds_.end(), [&](const Sound& x) { return x.name == s; });
    if (!known) return;
    bool musicOn = engine::Platform::Get().settings.GetInt("sound", 1) != 0;
    // The requested track is already the current one, so it only glides to the new level instead
    // of fading out and starting over.
    if (musicOn && DefaultBgMusic && *DefaultBgMusic == s) {
        FadeTo(s, 0.5f, bgVol, true, 1.0f, false);
        return;
    }
    // The old track must be faded before DefaultBgMusic is overwritten, since its key is held
    // nowhere else. Both fades take 0.5 s and overlap.
    if (DefaultBgMusic) FadeOut(*DefaultBgMusic, 0.5f);
    DefaultBgMusic = s;
    if (musicOn) {
        FadeTo(s, 0.5f, bgVol, true, 0.0f, fromStart);
    } else {
        // With the setting off the track still runs, looped but muted, so turning music on only
        // has to raise the volume.
        Play(s, false, 1.0f, true);
        EnableBgMusic(false);
    }
}

void AudioManager::PlayMinigameBackgroundSong() {
    // The index of the chosen map icon selects the song; a value below 0 or from kMinigameCount
    // upwards falls back to "bgSong2".
    int index = BackgroundSongsArrangement::MinigameIconIndex;
    std::string key = index < 0 || index >= kMinigameCount
                          ? "bgSong2"
                          : BackgroundSongsArrangement::BackgroundSongs()[index];
    PlayBgMusic(key, 0.7f, true);
}

// Mutes or restores the current track through its volume alone, so playback is not interrupted.
// Nothing happens before a first track has been set.
void AudioManager::EnableBgMusic(bool b) {
    if (!DefaultBgMusic) return;
    Sound* s = findSound(*DefaultBgMusic);
    if (!s) return;
    s->source->SetVolume(b ? s->volume : 0.0f);
}

nlohmann::json AudioManager::DescribeSounds() const {
    nlohmann::json j = nlohmann::json::object();
    for (const Sound& s : sounds_) {
        if (!s.source) continue;
        j[s.name] = {{"playing", s.source->IsPlaying()},
                     {"volume", s.source->Volume()},
                     {"pitch", s.source->Pitch()},
                     {"loop", s.source->Loop()}};
    }
    return j;
}
