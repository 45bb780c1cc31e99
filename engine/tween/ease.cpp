/*
 * Maps normalised time to an eased fraction. EaseValue cleans up t, then picks a formula; most
 * shapes are written once as an in-shape or out-shape and the others are derived by mirroring
 * through Out and InOut or by the same subtraction inline. Back and elastic parameters first pass
 * through helpers that replace or clamp unusable values.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

float BackOvershoot(const EaseParams& p) {
    return p.overshoot && std::isfinite(*p.overshoot) ? *p.overshoot : kDefaultBackOvershoot;
}

float ElasticAmplitude(const EaseParams& p) {
    // NaN is caught first because std::clamp would let it through.
    if (!p.overshoot || std::isnan(*p.overshoot)) return 1.0f;
    // An amplitude below 1 would put 1 / a outside the domain of asin and yield NaN.
    return std::clamp(*p.overshoot, 1.0f, kMaxElasticAmplitude);
}

float ElasticPeriod(const EaseParams& p) {
    return (p.period > 0.0f && std::isfinite(p.period)) ? p.period : kDefaultElasticPeriod;
}

float OutElastic(float t, float a, float period) {
    // The ends are returned directly: at t = 1 the decay factor is still 2^-10, so the formula
    // alone need not land on 1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The phase shift makes the sine equal -1 / a at t = 0, so the wave starts at a * (-1 / a) + 1
    // = 0. With a = 1 and period 0.3, s is 0.075.
    float s = period / (2.0f * kPi) * std::asin(1.0f / a);
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

// Four parabolas with the same curvature, each shifted to its own centre and raised so that
// neighbours meet at 1. At t = 0.5 the second applies: t becomes about -0.04545, and 0.015625 +
// 0.75 gives 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// (s + 1) t^3 - s t^2, grouped so that the ends stay exact for any overshoot.
float InBack(float t, float s) {
    // At t = 1 the overshoot term is multiplied by zero, leaving exactly 1. At t = 0.5 with s =
    // 1.70158 the result is about -0.088, the dip below the start.
    return t * t * (t + s * (t - 1.0f));
}

float OutBack(float t, float s) {
    return 1.0f - InBack(1.0f - t, s);
}

// Mirrors an in-shape into the out-shape and the in-out shape.
template <typename F>
float Out(F in, float t) {
    return 1.0f - in(1.0f - t);
}
template <typename F>
float InOut(F in, float t) {
    // Each half runs the in-shape at double speed and half height, the second one mirrored. For
    // quad at t = 0.75 this is 1 - 0.5 * 0.5 * 0.5 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

}  // namespace

float EaseValue(Ease ease, float t, const EaseParams& p) {
    // NaN counts as finished, and is replaced before clamping because comparisons with NaN are
    // false.
    if (std::isnan(t)) t = 1.0f;
    t = Clamp01(t);
    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    auto quart = [](float x) { return x * x * x * x; };
    auto quint = [](float x) { return x * x * x * x * x; };
    // 2^-10 is not zero, so the start is pinned to 0 explicitly.
    auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::exp2(10.0f * x - 10.0f); };
    // The max keeps the square root's argument from going negative.
    auto circ = [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); };
    auto sine = [](float x) { return 1.0f - std::cos(x * kPi * 0.5f); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(quart, t);
        case Ease::InOutQuart:
            return InOut(quart, t);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(quint, t);
        case Ease::InOutQuint:
            return InOut(quint, t);
        case Ease::InExpo:
            return t >= 1.0f ? 1.0f : expo(t);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : Out(expo, t);
        case Ease::InOutExpo:
            return t >= 1.0f ? 1.0f : InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return Out(circ, t);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBack:
            return InBack(t, BackOvershoot(p));
        case Ease::OutBack:
            return OutBack(t, BackOvershoot(p));
        case Ease::InOutBack: {
            // The standard in-out-back scales the overshoot by 1.525 so the swing matches out-back.
            float s = BackOvershoot(p) * 1.525f;
            return InOut([s](float x) { return InBack(x, s); }, t);
        }
        case Ease::OutElastic:
            return OutElastic(t, ElasticAmplitude(p), ElasticPeriod(p));
        case Ease::InElastic:
            return 1.0f - OutElastic(1.0f - t, ElasticAmplitude(p), ElasticPeriod(p));
        case Ease::InOutElastic: {
            float a = ElasticAmplitude(p), per = ElasticPeriod(p);
            // InOut expects an in-shape, so the out-elastic wave is mirrored first; the period
            // therefore spans half as much of the whole tween's time.
            return InOut([a, per](float x) { return 1.0f - OutElastic(1.0f - x, a, per); }, t);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut([](float x) { return 1.0f - OutBounce(1.0f - x); }, t);
    }
    // Reached only by a value that matches no case, which then behaves as linear.
    return t;
}

}  // namespace engine
