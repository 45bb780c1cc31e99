#pragma once

#include <cstdint>

namespace engine {

// How a key blends into the next one. A bezier runs from (0, 0) to (1, 1) through two control
// points, x being the fraction of time and y the fraction of the value, as in CSS timing.
struct Curve {
    enum class Kind : std::uint8_t { Linear, Stepped, Bezier };

    Kind kind = Kind::Linear;
    float cx1 = 0.0f, cy1 = 0.0f, cx2 = 1.0f, cy2 = 1.0f;

    static constexpr Curve Linear() { return {}; }
    static constexpr Curve Stepped() { return {Kind::Stepped, 0, 0, 1, 1}; }
    static constexpr Curve Bezier(float x1, float y1, float x2, float y2) {
        return {Kind::Bezier, x1, y1, x2, y2};
    }
    static constexpr Curve Ease() { return Bezier(0.42f, 0.0f, 0.58f, 1.0f); }
    static constexpr Curve EaseIn() { return Bezier(0.42f, 0.0f, 1.0f, 1.0f); }
    static constexpr Curve EaseOut() { return Bezier(0.0f, 0.0f, 0.58f, 1.0f); }

    // The value fraction at time fraction t (0..1).
    float Evaluate(float t) const;
};

}  // namespace engine
