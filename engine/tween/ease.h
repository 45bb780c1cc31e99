#pragma once

#include <optional>

namespace engine {

// Shapes of a tween's progress. Each maps the normalised time t in [0, 1] to a fraction that starts
// at 0 and ends at 1 (back and elastic shapes leave [0, 1] in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The default back overshoot (about a 10 % swing past the end for out-back).
constexpr float kDefaultBackOvershoot = 1.70158f;
// The default elastic period, in normalised time, and the largest amplitude an elastic shape uses.
constexpr float kDefaultElasticPeriod = 0.3f;
constexpr float kMaxElasticAmplitude = 1000.0f;

// Parameters of the shapes that have them.
//   overshoot  back shapes: how far they swing past the ends (default 1.70158; 0 gives cubic);
//              elastic shapes: the amplitude a of the wave. Values below 1 (and NaN) act as 1,
//              values above 1000 (including infinity) as 1000.
//   period     elastic shapes: the wave's period p in normalised time (default 0.3; not positive
//              or NaN falls back to the default).
// Out-elastic is f(t) = a * 2^(-10 t) * sin((t - s) * 2 pi / p) + 1 with s = p / (2 pi) * asin(1 / a),
// and f(0) = 0, f(1) = 1 exactly; in-elastic is its mirror 1 - f(1 - t).
// Unset, the overshoot is 1.70158 for back shapes and amplitude 1 for elastic ones.
struct EaseParams {
    std::optional<float> overshoot;
    float period = kDefaultElasticPeriod;
};

// The eased fraction at t (t is clamped to [0, 1]). Never NaN for finite or infinite parameters.
float EaseValue(Ease ease, float t, const EaseParams& params = {});

}  // namespace engine
