#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below the knee the signal passes unchanged; above it, it bends smoothly towards full scale.
float SoftLimit(float x) {
    constexpr float knee = Mixer::kLimiterKnee;
    constexpr float room = 1.0f - knee;
    const float magnitude = std::fabs(x);
    if (magnitude <= knee) return x;
    const float limited = knee + room * std::tanh((magnitude - knee) / room);
    return std::copysign(limited, x);
}

}  // namespace

MixerVoice* Mixer::CreateVoice() {
    voices_.push_back(std::unique_ptr<MixerVoice>(new MixerVoice()));
    return voices_.back().get();
}

void Mixer::DestroyVoice(MixerVoice* voice) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.get() == voice; });
    if (it != voices_.end()) voices_.erase(it);
}

void Mixer::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::Render(float* interleavedStereo, size_t frames) {
    std::fill(interleavedStereo, interleavedStereo + frames * kChannels, 0.0f);
    for (const auto& voice : voices_) {
        if (voice->IsPlaying()) voice->MixInto(interleavedStereo, frames);
    }
    const float master = masterVolume_;
    for (size_t i = 0; i < frames * kChannels; ++i) {
        interleavedStereo[i] = SoftLimit(interleavedStereo[i] * master);
    }
}

void Mixer::Advance(size_t frames) {
    for (const auto& voice : voices_) {
        if (voice->IsPlaying()) voice->Skip(frames);
    }
}

}  // namespace engine
