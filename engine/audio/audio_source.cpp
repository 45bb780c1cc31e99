/*
 * Connects sound components to the mixer of the runtime's audio system. Each source creates its
 * voice when constructed and gives it back when destroyed. Volume, pitch, loop and play state live
 * in the voice; the source keeps only its clip, which Describe needs for the name.
 */
#include "engine/audio/audio_source.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    return Runtime::Current().Service<AudioSystem>();
}

void AudioSystem::LoadClips(const std::string& folder) {
    if (clipsLoaded) return;
    // Set before loading, so a folder that fails is not tried again.
    clipsLoaded = true;
    std::vector<std::string> errors;
    if (loadInBackground)
        clips.StartLoadingFolder(folder, &errors);
    else
        clips.LoadFolder(folder, &errors);
    // For a background load these are only folder errors; decoding errors come later from
    // InstallLoaded.
    for (auto& e : errors) Log::Error(e);
}

AudioSource::AudioSource() : voice_(AudioSystem::Get().mixer.CreateVoice()) {}

AudioSource::~AudioSource() {
    // The mixer is reached through the current runtime, so without one the voice is not handed
    // back.
    if (voice_ && Runtime::CurrentOrNull()) AudioSystem::Get().mixer.DestroyVoice(voice_);
    voice_ = nullptr;
}

void AudioSource::OnDestroy() {
    // Only silences the sound; the voice stays usable until the destructor.
    if (voice_) voice_->Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    voice_->SetClip(clip_);
}
float AudioSource::Volume() const {
    return voice_->Volume();
}
void AudioSource::SetVolume(float v) {
    voice_->SetVolume(v);
}
float AudioSource::Pitch() const {
    return voice_->Pitch();
}
void AudioSource::SetPitch(float p) {
    voice_->SetPitch(p);
}
bool AudioSource::Loop() const {
    return voice_->Loop();
}
void AudioSource::SetLoop(bool loop) {
    voice_->SetLoop(loop);
}
void AudioSource::Play() {
    voice_->Play();
}
void AudioSource::Stop() {
    voice_->Stop();
}
bool AudioSource::IsPlaying() const {
    return voice_->IsPlaying();
}

void AudioSource::Describe(nlohmann::json& f) const {
    f["clip"] = clip_ ? nlohmann::json(clip_->name) : nlohmann::json(nullptr);
    f["playing"] = IsPlaying();
    f["volume"] = Volume();
    f["pitch"] = Pitch();
    f["loop"] = Loop();
}

}  // namespace engine
