#include "engine/audio/voice_mix.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/stream_buffer.h"

namespace engine {

namespace {

constexpr double kFixedOne = 4294967296.0;  // 2^32: one clip frame in 32.32 fixed point
constexpr float kFractionScale = 1.0f / 4294967296.0f;
constexpr float kSampleScale = 1.0f / 32768.0f;
// Skip moves on in chunks so that step * frames cannot overflow 64 bits.
constexpr std::uint64_t kSkipChunk = std::uint64_t{1} << 20;

std::uint64_t ClipLength(const AudioClip& clip) {
    return static_cast<std::uint64_t>(clip.FrameCount()) << 32;
}

// How many output frames sound, and whether the voice ends within them.
std::size_t Sounding(const VoiceSettings& s, const VoicePlayback& p, std::size_t frames, bool& ends) {
    ends = false;
    if (s.loop) return frames;
    const std::uint64_t left = FramesUntilEnd(s, p);
    if (left <= frames) {
        ends = true;
        return static_cast<std::size_t>(left);
    }
    return frames;
}

void Stop(VoicePlayback& p) {
    p.playing = false;
    p.position = 0;
}

// Moves the clip position on by `frames` output frames (wrapping a loop).
void MovePosition(const VoiceSettings& s, VoicePlayback& p, std::uint64_t frames) {
    const std::uint64_t length = ClipLength(*s.clip);
    while (frames > 0) {
        const std::uint64_t chunk = std::min(frames, kSkipChunk);
        p.position += s.step * chunk;
        if (p.position >= length) p.position = s.loop ? p.position % length : length;
        frames -= chunk;
    }
}

void MixHeld(const VoiceSettings& s, VoicePlayback& p, float* out, std::size_t count, float startGain,
             float gainStep) {
    const AudioClip& clip = *s.clip;
    const std::int16_t* samples = clip.samples.data();
    const std::uint64_t frameCount = clip.FrameCount();
    const std::uint64_t length = frameCount << 32;
    const bool stereo = clip.channels == 2;
    // Past the last frame a one-shot interpolates towards silence and a loop towards its start.
    const std::uint64_t wrapFrame = s.loop ? 0 : frameCount;
    std::uint64_t pos = p.position;
    const std::uint64_t step = s.step;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t index = pos >> 32;
        const float frac = static_cast<float>(pos & 0xffffffffu) * kFractionScale;
        const std::uint64_t nextIndex = index + 1 < frameCount ? index + 1 : wrapFrame;
        const bool nextExists = nextIndex < frameCount;
        const float gain = (startGain + gainStep * static_cast<float>(i)) * kSampleScale;
        float left;
        float right;
        if (stereo) {
            const std::int16_t* a = samples + index * 2;
            const float al = a[0], ar = a[1];
            const float bl = nextExists ? samples[nextIndex * 2] : 0.0f;
            const float br = nextExists ? samples[nextIndex * 2 + 1] : 0.0f;
            left = al + (bl - al) * frac;
            right = ar + (br - ar) * frac;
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
    p.position = pos;
}

// Mixes from the stream buffer; returns 1 when it ran short while audible (an underrun).
int MixStreamed(const VoiceSettings& s, VoicePlayback& p, float* out, std::size_t count, float startGain,
                float gainStep) {
    StreamBuffer& b = *s.stream;
    PrepareStream(s, p);
    const std::uint64_t frameCount = s.clip->FrameCount();
    const std::uint64_t step = s.step;
    if (!b.Ready()) {
        // The streamer is still seeking to the frames asked for: a short silence as the sound starts.
        MovePosition(s, p, count);
        p.streamPosition += step * count;
        return 0;
    }
    const bool stereo = b.Channels() == 2;
    const std::uint64_t written = b.Written();
    std::uint64_t pos = p.position;
    std::uint64_t local = p.streamPosition;
    const std::uint64_t length = frameCount << 32;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t index = local >> 32;
        const std::uint64_t clipIndex = pos >> 32;
        // The next frame: in the buffer, unless a one-shot is on its last frame (then silence).
        const bool lastOfOneShot = !s.loop && clipIndex + 1 >= frameCount;
        if (index >= written || (!lastOfOneShot && index + 1 >= written)) {
            // Decoding fell behind: silence from here, and ask again at where the voice is.
            const std::size_t rest = count - i;
            p.position = pos;
            MovePosition(s, p, rest);
            p.streamRequest = true;
            const int underrun = p.streamAudible ? 1 : 0;
            p.streamAudible = false;
            return underrun;
        }
        const float frac = static_cast<float>(local & 0xffffffffu) * kFractionScale;
        const float gain = (startGain + gainStep * static_cast<float>(i)) * kSampleScale;
        float left;
        float right;
        if (stereo) {
            const float al = b.At(index, 0), ar = b.At(index, 1);
            const float bl = lastOfOneShot ? 0.0f : b.At(index + 1, 0);
            const float br = lastOfOneShot ? 0.0f : b.At(index + 1, 1);
            left = al + (bl - al) * frac;
            right = ar + (br - ar) * frac;
        } else {
            const float a = b.At(index, 0);
            const float c = lastOfOneShot ? 0.0f : b.At(index + 1, 0);
            left = right = a + (c - a) * frac;
        }
        out[i * 2] += left * gain;
        out[i * 2 + 1] += right * gain;
        pos += step;
        if (pos >= length) pos %= length;
        local += step;
    }
    p.position = pos;
    p.streamPosition = local;
    b.Consume(local >> 32);
    p.streamAudible = true;
    return 0;
}

}  // namespace

void PrepareStream(const VoiceSettings& s, VoicePlayback& p) {
    StreamBuffer& b = *s.stream;
    b.SetLooping(s.loop);
    if (!p.streamRequest && b.Ready()) {
        // After a silence: go on where the buffer still holds the frames, else ask again.
        const std::uint64_t local = p.streamPosition >> 32;
        if (local < b.Consumed() || local >= b.Written()) p.streamRequest = true;
    }
    if (!p.streamRequest) return;
    const std::uint64_t frame = p.position >> 32;
    // A buffer still at its own start (filled ahead when the voice got the clip) is used as it is.
    if (frame != 0 || b.RequestedFrame() != 0 || b.Consumed() != 0)
        b.Request(static_cast<std::size_t>(frame));
    p.streamPosition = p.position & 0xffffffffu;
    p.streamRequest = false;
    p.streamAudible = false;
}

std::uint64_t StepFor(const AudioClip* clip, float pitch) {
    if (!clip || clip->sampleRate <= 0) return 0;
    // Rounded up, so a clip whose length is a whole number of output frames ends on that frame.
    const double rate = static_cast<double>(pitch) * clip->sampleRate / Mixer::kSampleRate;
    return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(rate * kFixedOne)));
}

std::uint64_t FramesUntilEnd(const VoiceSettings& s, const VoicePlayback& p) {
    const std::uint64_t left = ClipLength(*s.clip) - std::min(p.position, ClipLength(*s.clip));
    return (left + s.step - 1) / s.step;
}

int MixVoice(const VoiceSettings& s, VoicePlayback& p, float* out, std::size_t frames) {
    // Volume glides from the last block's value to the new one across this block.
    const float startGain = p.appliedVolume;
    const float gainStep = frames > 0 ? (s.volume - p.appliedVolume) / static_cast<float>(frames) : 0.0f;
    p.appliedVolume = s.volume;
    bool ends = false;
    const std::size_t count = Sounding(s, p, frames, ends);
    int underruns = 0;
    if (s.stream) {
        if (startGain <= 0.0f && s.volume <= 0.0f) {
            // Silent: only timed. The buffer keeps what it holds; the next audible block checks it.
            MovePosition(s, p, count);
            p.streamPosition += s.step * count;
            p.streamAudible = false;
        } else {
            underruns = MixStreamed(s, p, out, count, startGain, gainStep);
        }
    } else {
        MixHeld(s, p, out, count, startGain, gainStep);
    }
    if (ends) Stop(p);
    return underruns;
}

void SkipVoice(const VoiceSettings& s, VoicePlayback& p, std::size_t frames) {
    p.appliedVolume = s.volume;
    if (!s.loop) {
        if (frames >= FramesUntilEnd(s, p))
            Stop(p);
        else
            p.position += s.step * frames;
        return;
    }
    const std::uint64_t length = ClipLength(*s.clip);
    std::uint64_t remaining = frames;
    while (remaining > 0) {
        const std::uint64_t chunk = std::min(remaining, kSkipChunk);
        p.position = (p.position + s.step * chunk) % length;
        remaining -= chunk;
    }
}

}  // namespace engine
