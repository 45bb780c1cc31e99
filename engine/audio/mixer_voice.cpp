/*
 * Holds the main thread's side of one voice: clip, settings and a play position in 32.32 fixed
 * point. A change of clip or pitch recomputes the step. Play, or a seek of a wanted voice, takes a
 * new serial, by which the realtime mixer recognises a new start.
 */
#include "engine/audio/mixer_voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"

namespace engine {

namespace {
constexpr double kFixedOne = 4294967296.0;  // 2^32: one clip frame in 32.32 fixed point
}

void MixerVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    // The old buffer goes back before clip_ changes; EnsureStream takes a new one only while
    // stream is null.
    if (settings_.stream) mixer_->ReleaseStream(settings_.stream);
    settings_.stream = nullptr;
    clip_ = std::move(clip);
    settings_.clip = clip_.get();
    EnsureStream();
    UpdateStep();
}

void MixerVoice::EnsureStream() {
    if (clip_ && clip_->ready && clip_->Streamed() && !settings_.stream)
        settings_.stream = mixer_->AcquireStream(clip_);
}

void MixerVoice::SetVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
}

void MixerVoice::SetPitch(float pitch) {
    // std::clamp would let NaN through, as its comparisons with NaN are all false.
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
    UpdateStep();
}

void MixerVoice::UpdateStep() {
    settings_.step = StepFor(clip_.get(), pitch_);
}

void MixerVoice::Play() {
    // A clip loaded in the background may have got its format since it was set.
    EnsureStream();
    UpdateStep();
    if (!clip_ || clip_->FrameCount() == 0 || settings_.step == 0) return;
    playback_.position = 0;
    playback_.playing = true;
    playback_.appliedVolume = settings_.volume;
    playback_.streamRequest = true;
    serial_ = mixer_->NextSerial();
    startPosition_ = 0;
    wanted_ = true;
}

void MixerVoice::Stop() {
    playback_.playing = false;
    playback_.position = 0;
    wanted_ = false;
}

double MixerVoice::PositionSeconds() const {
    if (!clip_ || clip_->sampleRate <= 0) return 0.0;
    return static_cast<double>(playback_.position) / kFixedOne / clip_->sampleRate;
}

void MixerVoice::SetPositionSeconds(double seconds) {
    if (!clip_ || clip_->FrameCount() == 0) return;
    const double fixed = std::max(0.0, seconds) * clip_->sampleRate * kFixedOne;
    // The last position before the end: with 48000 frames at 48000 Hz, 0.5 s gives 24000 << 32 and
    // 2 s gives (48000 << 32) - 1. Comparing as double first avoids casting a value too large for
    // 64 bits.
    const std::uint64_t last = (static_cast<std::uint64_t>(clip_->FrameCount()) << 32) - 1;
    playback_.position = fixed >= static_cast<double>(last) ? last : static_cast<std::uint64_t>(fixed);
    playback_.streamRequest = true;
    if (wanted_) {
        serial_ = mixer_->NextSerial();
        startPosition_ = playback_.position;
    }
}

}  // namespace engine
