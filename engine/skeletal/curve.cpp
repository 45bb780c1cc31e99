#include "engine/skeletal/curve.h"

#include <algorithm>

namespace engine {

namespace {

// One coordinate of a cubic bezier from 0 to 1 with inner control values p1 and p2.
float Cubic(float p1, float p2, float s) {
    float u = 1.0f - s;
    return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}

}  // namespace

float Curve::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return t >= 1.0f ? 1.0f : 0.0f;
        case Kind::Bezier: {
            // x(s) rises monotonically for control x in 0..1, so bisection finds s with x(s) = t.
            float lo = 0.0f, hi = 1.0f, s = t;
            for (int i = 0; i < 24; ++i) {
                s = (lo + hi) * 0.5f;
                if (Cubic(cx1, cx2, s) < t)
                    lo = s;
                else
                    hi = s;
            }
            return Cubic(cy1, cy2, s);
        }
    }
    return t;
}

}  // namespace engine
