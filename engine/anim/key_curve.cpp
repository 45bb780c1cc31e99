/*
 * Evaluates keyed float curves. The constructor sorts the keys, and EvaluateAs relies on that
 * order to find the segment around a time by binary search, then blends its two keys in the
 * requested mode.
 */
#include "engine/anim/key_curve.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<CurveKey> FromPairs(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<CurveKey> out;
    out.reserve(keys.size());
    // Both tangents are zero, which is what makes Smooth curves level off at each key.
    for (auto& [t, v] : keys) out.push_back({t, v, 0.0f, 0.0f});
    return out;
}
}  // namespace

KeyCurve::KeyCurve(std::vector<CurveKey> keys, CurveMode mode) : keys_(std::move(keys)), mode_(mode) {
    // Stable, so keys sharing a time keep their given order and form a jump: with (0,0), (1,0),
    // (1,5), (2,5) the value at time 1 is 5.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

KeyCurve KeyCurve::Linear(std::initializer_list<std::pair<float, float>> keys) {
    return KeyCurve(FromPairs(keys), CurveMode::Linear);
}

KeyCurve KeyCurve::Steps(std::initializer_list<std::pair<float, float>> keys) {
    return KeyCurve(FromPairs(keys), CurveMode::Step);
}

KeyCurve KeyCurve::Smooth(std::initializer_list<std::pair<float, float>> keys) {
    return KeyCurve(FromPairs(keys), CurveMode::Hermite);
}

float KeyCurve::EvaluateAs(float time, CurveMode mode) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    // For a time strictly between the first and last key, the search below finds a key with
    // another before it, so both ends of the segment exist.
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the segment is [next - 1, next].
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float u = (time - a.time) / span;
    switch (mode) {
        case CurveMode::Step:
            return a.value;
        case CurveMode::Linear:
            return a.value + (b.value - a.value) * u;
        case CurveMode::Hermite: {
            float u2 = u * u, u3 = u2 * u;
            float h00 = 2 * u3 - 3 * u2 + 1;
            float h10 = u3 - 2 * u2 + u;
            float h01 = -2 * u3 + 3 * u2;
            float h11 = u3 - u2;
            // Tangents are slopes per second, so span scales them to the segment. With flat
            // tangents, going from 0 to 10 gives 1.5625 at u = 0.25, where Linear gives 2.5.
            return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
        }
    }
    return a.value;
}

}  // namespace engine
