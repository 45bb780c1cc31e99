/*
 * Supplies the signal blocks for rendering sound: envelopes, oscillators, a filter, a reverb and
 * edits on whole buffers. Oscillators, filter and reverb keep state and move one sample forward
 * per step, so samples must be made in order and separate voices need separate objects. The buffer
 * functions keep no state; they measure, scale, fade, mix or shorten what they are given.
 */
#include "tools/sfxgen/dsp.h"

#include <algorithm>

namespace sfx {

// Points must be in rising time order. Outside them the end values hold, and an empty curve gives
// 0. Between (0, 0) and (2, 1), t = 0.5 gives 0.25.
float Curve::At(float t) const {
    if (points_.empty()) return 0.0f;
    if (t <= points_.front().first) return points_.front().second;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const auto& [t1, v1] = points_[i];
        if (t < t1) {
            const auto& [t0, v0] = points_[i - 1];
            float span = t1 - t0;
            return span <= 0.0f ? v1 : Lerp(v0, v1, (t - t0) / span);
        }
    }
    return points_.back().second;
}

namespace {

// Correction that removes the aliasing step of a naive saw or square at a phase wrap.
float PolyBlep(float t, float dt) {
    // Here t is the phase and dt the phase step per sample; only the sample on either side of the
    // wrap is changed. At dt = 0 neither branch is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Osc::Advance(float hz) {
    // The phase before the step is returned, so the first sample uses the starting phase.
    // Subtracting the floor wraps negative frequencies too.
    float current = phase_;
    phase_ += hz / kSampleRate;
    phase_ -= std::floor(phase_);
    return current;
}

float Osc::Sine(float hz) {
    return std::sin(kTwoPi * Advance(hz));
}

float Osc::Triangle(float hz) {
    float p = Advance(hz);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

float Osc::Saw(float hz) {
    // Capping dt at half a cycle keeps the two correction zones of PolyBlep from overlapping.
    float dt = std::min(hz / kSampleRate, 0.5f);
    float p = Advance(hz);
    return 2.0f * p - 1.0f - PolyBlep(p, dt);
}

float Osc::Square(float hz, float width) {
    float dt = std::min(hz / kSampleRate, 0.5f);
    float p = Advance(hz);
    float v = p < width ? 1.0f : -1.0f;
    // This moves the falling edge to phase 0 so the same correction fits it: with width 0.25, p =
    // 0.25 gives 0. It is subtracted because that edge goes down.
    float shifted = p + 1.0f - width;
    shifted -= std::floor(shifted);
    return v + PolyBlep(p, dt) - PolyBlep(shifted, dt);
}

void Svf::Set(float hz, float q) {
    // The tangent grows without bound at half the sample rate, so the cutoff stays below it.
    hz = std::clamp(hz, 10.0f, 0.45f * kSampleRate);
    g_ = std::tan(kPi * hz / kSampleRate);
    k_ = 1.0f / std::max(q, 0.05f);
}

Svf::Out Svf::Process(float x) {
    // High depends on band and low of the same sample; this line solves that loop directly, so it
    // must come before both. The three outputs add up to x.
    float high = (x - (k_ + g_) * s1_ - s2_) / (1.0f + g_ * (k_ + g_));
    float band = g_ * high + s1_;
    s1_ = g_ * high + band;
    float low = g_ * band + s2_;
    s2_ = g_ * band + low;
    return {low, k_ * band, high};
}

// A roomSize of 0 to 1 gives a feedback of 0.7 to 0.98, below 1 so that echoes die away.
Reverb::Reverb(float roomSize, float damping) : feedback_(0.7f + 0.28f * roomSize), damping_(0.4f * damping) {
    Build(left_, 0);
    // The right delays are 23 samples longer (1109 becomes 1132), so the two sides differ even
    // though both get the same mid signal.
    Build(right_, 23);
}

void Reverb::Build(Channel& ch, int spread) {
    static constexpr int kCombs[] = {1109, 1187, 1277, 1361, 1423, 1489, 1559, 1613};
    static constexpr int kPasses[] = {557, 443, 347, 227};
    for (int length : kCombs) ch.combs.push_back({Mono(static_cast<std::size_t>(length + spread), 0.0f)});
    for (int length : kPasses) ch.passes.push_back({Mono(static_cast<std::size_t>(length + spread), 0.0f)});
}

float Reverb::ProcessChannel(Channel& ch, float x) {
    float in = x * 0.015f;
    float sum = 0.0f;
    for (Comb& c : ch.combs) {
        float out = c.line[c.pos];
        // A low-pass inside the feedback loop: higher damping makes treble fade faster than bass
        // with each round.
        c.store = out * (1.0f - damping_) + c.store * damping_;
        c.line[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.line.size()) c.pos = 0;
        sum += out;
    }
    for (AllPass& a : ch.passes) {
        float delayed = a.line[a.pos];
        float out = delayed - sum;
        a.line[a.pos] = sum + delayed * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        sum = out;
    }
    return sum;
}

// Adds to out and stops at the shorter left side, so a tail needs silence after the input. The
// right sides must be as long as that. Delay lines are not cleared between calls.
void Reverb::Apply(const Stereo& in, Stereo& out, float wet) {
    std::size_t n = std::min(in.left.size(), out.left.size());
    for (std::size_t i = 0; i < n; ++i) {
        float mid = 0.5f * (in.left[i] + in.right[i]);
        out.left[i] += wet * ProcessChannel(left_, mid);
        out.right[i] += wet * ProcessChannel(right_, mid);
    }
}

void Reverb::Apply(const Mono& in, Mono& out, float wet) {
    std::size_t n = std::min(in.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) out[i] += wet * ProcessChannel(left_, in[i]);
}

Mono Silence(float seconds) {
    return Mono(Samples(seconds), 0.0f);
}

float Peak(const Mono& buffer) {
    float peak = 0.0f;
    for (float v : buffer) peak = std::max(peak, std::fabs(v));
    return peak;
}

float Peak(const Stereo& buffer) {
    return std::max(Peak(buffer.left), Peak(buffer.right));
}

void NormalisePeak(Mono& buffer, float db) {
    float peak = Peak(buffer);
    // Silence stays as it is, since no gain could raise it.
    if (peak <= 0.0f) return;
    float gain = DbToGain(db) / peak;
    for (float& v : buffer) v *= gain;
}

void NormalisePeak(Stereo& buffer, float db) {
    float peak = Peak(buffer);
    if (peak <= 0.0f) return;
    // One gain for both sides keeps the stereo balance.
    float gain = DbToGain(db) / peak;
    for (float& v : buffer.left) v *= gain;
    for (float& v : buffer.right) v *= gain;
}

void FadeEdges(Mono& buffer, float inSeconds, float outSeconds) {
    std::size_t n = buffer.size();
    std::size_t in = std::min(Samples(inSeconds), n);
    // Each fade is limited to the buffer; where the two overlap, both gains apply.
    std::size_t out = std::min(Samples(outSeconds), n);
    for (std::size_t i = 0; i < in; ++i)
        buffer[i] *= SmoothStep(static_cast<float>(i) / static_cast<float>(in));
    for (std::size_t i = 0; i < out; ++i)
        buffer[n - 1 - i] *= SmoothStep(static_cast<float>(i) / static_cast<float>(out));
}

void MixInto(Mono& dst, const Mono& src, std::size_t offset, float gain) {
    // Without this check the unsigned subtraction below would wrap. With 10 samples in dst and
    // offset 8, only 2 are mixed.
    if (offset >= dst.size()) return;
    std::size_t n = std::min(src.size(), dst.size() - offset);
    for (std::size_t i = 0; i < n; ++i) dst[offset + i] += gain * src[i];
}

void TrimTail(Mono& buffer, float db, float marginSeconds) {
    // The threshold is relative to the peak. For a silent buffer it is 0, nothing lies below it,
    // and the length stays.
    float threshold = Peak(buffer) * DbToGain(db);
    std::size_t last = buffer.size();
    while (last > 0 && std::fabs(buffer[last - 1]) < threshold) --last;
    buffer.resize(std::min(buffer.size(), last + Samples(marginSeconds)));
}

}  // namespace sfx
