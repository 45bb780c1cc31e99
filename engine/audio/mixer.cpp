/*
 * Keeps the voices and sums the playing ones into one stereo block, which is then scaled and
 * limited. Without a worker, Render first has the streamed voices ask for data and pumps the
 * streamer, then mixes; Advance only moves the positions. Slots of destroyed voices are reused, so
 * slot numbers stay below the highest number of voices alive at once.
 */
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
    // tanh starts with slope 1, so the curve joins the straight part without a kink: 1.0 gives 0.8
    // + 0.2 * tanh(1) = 0.952, and -1.0 gives -0.952.
    const float limited = knee + room * std::tanh((magnitude - knee) / room);
    return std::copysign(limited, x);
}

}  // namespace

MixerVoice* Mixer::CreateVoice() {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = nextSlot_++;
    }
    voices_.push_back(std::unique_ptr<MixerVoice>(new MixerVoice(this, slot)));
    return voices_.back().get();
}

void Mixer::DestroyVoice(MixerVoice* voice) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.get() == voice; });
    if (it == voices_.end()) return;
    // The buffer is handed back before the voice goes, as nothing later would tell the streamer to
    // stop filling it.
    if ((*it)->settings_.stream) streamer_.Release((*it)->settings_.stream);
    freeSlots_.push_back((*it)->slot_);
    voices_.erase(it);
}

void Mixer::PrepareStreams() {
    for (const auto& voice : voices_) {
        voice->EnsureStream();
        voice->UpdateStep();
    }
}

void Mixer::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::Limit(float* interleavedStereo, size_t frames, float master) {
    for (size_t i = 0; i < frames * kChannels; ++i)
        interleavedStereo[i] = SoftLimit(interleavedStereo[i] * master);
}

void Mixer::Render(float* interleavedStereo, size_t frames) {
    std::fill(interleavedStereo, interleavedStereo + frames * kChannels, 0.0f);
    if (!streamer_.WorkerRunning()) {
        // Without a worker the streams are filled here, after the voices asked for what they need.
        for (const auto& voice : voices_)
            if (voice->playback_.playing && voice->settings_.stream && voice->Mixable())
                PrepareStream(voice->settings_, voice->playback_);
        streamer_.Pump();
    }
    for (const auto& voice : voices_) {
        MixerVoice& v = *voice;
        if (!v.playback_.playing) continue;
        if (v.Mixable())
            underruns_ +=
                static_cast<std::uint64_t>(MixVoice(v.settings_, v.playback_, interleavedStereo, frames));
        else
            SkipVoice(v.settings_, v.playback_, frames);  // still loading: timed, silent
    }
    // Limited once on the full sum: the curve is not linear, and voices limited one by one could
    // still add up to more than 1.
    Limit(interleavedStereo, frames, masterVolume_);
}

void Mixer::Advance(size_t frames) {
    for (const auto& voice : voices_) {
        if (voice->playback_.playing) SkipVoice(voice->settings_, voice->playback_, frames);
    }
}

}  // namespace engine
