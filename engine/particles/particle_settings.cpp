/*
 * Samples a colour gradient by clamping to the end keys and blending the two neighbours in
 * between.
 */
#include "engine/particles/particle_settings.h"

#include <algorithm>

namespace engine {

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    // With t strictly between the end times, a later key and a predecessor both exist. Keys at 0.2
    // and 0.6 with t = 0.3 give u = 0.25.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    return {Lerp(a.color.r, b.color.r, u), Lerp(a.color.g, b.color.g, u), Lerp(a.color.b, b.color.b, u),
            Lerp(a.color.a, b.color.a, u)};
}

}  // namespace engine
