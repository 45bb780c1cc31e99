#include "engine/audio/mixer_voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"

namespace engine {

namespace {

constexpr double kFixedOne = 4294967296.0;  // 2^32: one clip frame in 32.32 fixed point
constexpr float kFractionScale = 1.0f / 4294967296.0f;
// Skip moves on in chunks so that step * frames cannot overflow 64 bits.
constexpr uint64_t kSkipChunk = uint64_t{1} << 20;

uint64_t ClipLength(const AudioClip& clip) {
    return static_cast<uint64_t>(clip.FrameCount()) << 32;
}

}  // namespace

void MixerVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    UpdateStep();
}

void MixerVoice::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void MixerVoice::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
    UpdateStep();
}

void MixerVoice::UpdateStep() {
    if (!clip_ || clip_->sampleRate <= 0) {
        step_ = 0;
        return;
    }
    // Rounded up, so a clip whose length is a whole number of output frames ends on that frame.
    const double rate = static_cast<double>(pitch_) * clip_->sampleRate / Mixer::kSampleRate;
    step_ = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(rate * kFixedOne)));
}

void MixerVoice::Play() {
    if (!clip_ || clip_->FrameCount() == 0 || step_ == 0) return;
    position_ = 0;
    playing_ = true;
    appliedVolume_ = volume_;
}

void MixerVoice::Stop() {
    playing_ = false;
    position_ = 0;
}

double MixerVoice::PositionSeconds() const {
    if (!clip_ || clip_->sampleRate <= 0) return 0.0;
    return static_cast<double>(position_) / kFixedOne / clip_->sampleRate;
}

void MixerVoice::SetPositionSeconds(double seconds) {
    if (!clip_ || clip_->FrameCount() == 0) return;
    const double fixed = std::max(0.0, seconds) * clip_->sampleRate * kFixedOne;
    const uint64_t last = ClipLength(*clip_) - 1;
    position_ = fixed >= static_cast<double>(last) ? last : static_cast<uint64_t>(fixed);
}

uint64_t MixerVoice::FramesUntilEnd() const {
    const uint64_t left = ClipLength(*clip_) - position_;
    return (left + step_ - 1) / step_;
}

void MixerVoice::MixInto(float* out, size_t frames) {
    const AudioClip& clip = *clip_;
    const float* samples = clip.samples.data();
    const uint64_t frameCount = clip.FrameCount();
    const uint64_t length = frameCount << 32;
    const bool stereo = clip.channels == 2;

    // Volume glides from the last block's value to the new one across this block.
    const float startGain = appliedVolume_;
    const float gainStep = frames > 0 ? (volume_ - appliedVolume_) / static_cast<float>(frames) : 0.0f;
    appliedVolume_ = volume_;

    uint64_t pos = position_;
    const uint64_t step = step_;
    size_t count = frames;
    bool ends = false;
    if (!loop_) {
        const uint64_t left = FramesUntilEnd();
        if (left <= count) {
            count = static_cast<size_t>(left);
            ends = true;
        }
    }
    // Past the last frame a one-shot interpolates towards silence and a loop towards its start.
    const uint64_t wrapFrame = loop_ ? 0 : frameCount;
    for (size_t i = 0; i < count; ++i) {
        const uint64_t index = pos >> 32;
        const float frac = static_cast<float>(pos & 0xffffffffu) * kFractionScale;
        const uint64_t nextIndex = index + 1 < frameCount ? index + 1 : wrapFrame;
        const bool nextExists = nextIndex < frameCount;
        const float gain = startGain + gainStep * static_cast<float>(i);
        float left;
        float right;
        if (stereo) {
            const float* a = samples + index * 2;
            const float bl = nextExists ? samples[nextIndex * 2] : 0.0f;
            const float br = nextExists ? samples[nextIndex * 2 + 1] : 0.0f;
            left = a[0] + (bl - a[0]) * frac;
            right = a[1] + (br - a[1]) * frac;
        } else {
            const float a = samples[index];
            const float b = nextExists ? samples[nextIndex] : 0.0f;
            left = right = a + (b - a) * frac;
        }
        out[i * 2] += left * gain;
        out[i * 2 + 1] += right * gain;
        pos += step;
        if (pos >= length) pos %= length;  // only a loop gets here: a one-shot stops first
    }
    position_ = pos;
    if (ends) Stop();
}

void MixerVoice::Skip(size_t frames) {
    const uint64_t length = ClipLength(*clip_);
    appliedVolume_ = volume_;
    if (!loop_) {
        if (frames >= FramesUntilEnd()) {
            Stop();
        } else {
            position_ += step_ * frames;
        }
        return;
    }
    uint64_t remaining = frames;
    while (remaining > 0) {
        const uint64_t chunk = std::min(remaining, kSkipChunk);
        position_ = (position_ + step_ * chunk) % length;
        remaining -= chunk;
    }
}

}  // namespace engine
