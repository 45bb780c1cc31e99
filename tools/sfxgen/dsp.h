#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// Signal building blocks of the sound generator: buffers, random numbers, curves, oscillators,
// filters and a small room reverb. Everything runs at one fixed sample rate.
namespace sfx {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

using Mono = std::vector<float>;

struct Stereo {
    Mono left;
    Mono right;
};

inline std::size_t Samples(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}
inline float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}
inline float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Small fast generator (xorshift64*), seeded so that every render is the same.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) state_ = 1;
    }
    std::uint32_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Uniform in [0, 1).
    float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int count) { return static_cast<int>(Next() % static_cast<std::uint32_t>(count)); }
    bool Chance(float p) { return Uniform() < p; }

  private:
    std::uint64_t state_;
};

// Piecewise-linear curve through (time, value) points; constant before the first and after the last.
class Curve {
  public:
    Curve() = default;
    Curve(std::initializer_list<std::pair<float, float>> points) : points_(points) {}
    explicit Curve(float constant) : points_{{0.0f, constant}} {}
    void Add(float time, float value) { points_.emplace_back(time, value); }
    float At(float t) const;
    float End() const { return points_.empty() ? 0.0f : points_.back().first; }

  private:
    std::vector<std::pair<float, float>> points_;
};

// Phase-accumulating oscillator. Saw and square are band-limited with polyBLEP corrections.
class Osc {
  public:
    explicit Osc(float phase = 0.0f) : phase_(phase) {}
    float Sine(float hz);
    float Triangle(float hz);
    float Saw(float hz);
    float Square(float hz, float width = 0.5f);
    float Phase() const { return phase_; }

  private:
    float Advance(float hz);
    float phase_;
};

// Topology-preserving state-variable filter; stays stable while its cut-off moves every sample.
class Svf {
  public:
    struct Out {
        float low;
        float band;  // unity gain at the centre frequency
        float high;
    };
    void Set(float hz, float q);
    Out Process(float x);
    float Low(float x) { return Process(x).low; }
    float Band(float x) { return Process(x).band; }
    float High(float x) { return Process(x).high; }
    void Reset() { s1_ = s2_ = 0.0f; }

  private:
    float g_ = 0.1f, k_ = 1.0f, s1_ = 0.0f, s2_ = 0.0f;
};

// First-order low-pass (and the matching high-pass as input minus low-pass).
class OnePole {
  public:
    void Set(float hz) { a_ = 1.0f - std::exp(-kTwoPi * hz / kSampleRate); }
    float Low(float x) { return z_ += a_ * (x - z_); }
    float High(float x) { return x - Low(x); }

  private:
    float a_ = 1.0f, z_ = 0.0f;
};

// Exponential decay starting at 1: value after t seconds is exp(-t / tau).
inline float Decay(float t, float tau) {
    return t < 0.0f ? 0.0f : std::exp(-t / tau);
}

// Attack-decay envelope: linear rise over attack seconds, then exponential fall.
inline float AttackDecay(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Smooth 0..1 raised-cosine step.
inline float SmoothStep(float x) {
    if (x <= 0.0f) return 0.0f;
    if (x >= 1.0f) return 1.0f;
    return 0.5f - 0.5f * std::cos(kPi * x);
}

// Soft saturation for warmth; about linear for small inputs.
inline float SoftClip(float x) {
    return std::tanh(x);
}

// Constant-power pan: -1 left, 0 centre, +1 right.
inline std::pair<float, float> PanGains(float pan) {
    float angle = (pan + 1.0f) * 0.25f * kPi;
    return {std::cos(angle), std::sin(angle)};
}

// Schroeder-style room: parallel damped combs into series all-passes, one set per channel.
class Reverb {
  public:
    explicit Reverb(float roomSize = 0.7f, float damping = 0.4f);
    // Adds the wet room sound of the input to the output with the given gain.
    void Apply(const Stereo& in, Stereo& out, float wet);
    void Apply(const Mono& in, Mono& out, float wet);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<AllPass> passes;
    };
    float ProcessChannel(Channel& ch, float x);
    void Build(Channel& ch, int spread);
    float feedback_, damping_;
    Channel left_, right_;
};

Mono Silence(float seconds);
float Peak(const Mono& buffer);
float Peak(const Stereo& buffer);
// Scales so that the loudest sample sits at the given level (dB below full scale).
void NormalisePeak(Mono& buffer, float db);
void NormalisePeak(Stereo& buffer, float db);
// Short raised-cosine fades so that the clip starts and ends at silence without a click.
void FadeEdges(Mono& buffer, float inSeconds, float outSeconds);
// Adds src into dst starting at the given sample (grows nothing: what falls past the end is lost).
void MixInto(Mono& dst, const Mono& src, std::size_t offset, float gain = 1.0f);
// Cuts trailing near-silence (below the level relative to the peak), keeping a short margin.
void TrimTail(Mono& buffer, float db, float marginSeconds);

}  // namespace sfx
