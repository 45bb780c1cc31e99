#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

// How a curve moves from one key to the next.
enum class CurveMode {
    Linear,   // straight line between the two values
    Hermite,  // cubic through both keys, leaving with the first key's outTangent and arriving with
              // the second key's inTangent (slopes in value per second)
    Step,     // holds each key's value until the next key
};

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A float over time given by keys sorted by time. Before the first key it holds the first value,
// after the last key the last value; an empty curve is 0 everywhere.
class KeyCurve {
  public:
    KeyCurve() = default;
    KeyCurve(std::vector<CurveKey> keys, CurveMode mode = CurveMode::Linear);

    // Convenience: keys as (time, value) pairs.
    static KeyCurve Linear(std::initializer_list<std::pair<float, float>> keys);
    static KeyCurve Steps(std::initializer_list<std::pair<float, float>> keys);
    // Hermite keys with tangents chosen so the curve eases in and out of every key (flat tangents).
    static KeyCurve Smooth(std::initializer_list<std::pair<float, float>> keys);
    static KeyCurve Constant(float value) { return Linear({{0.0f, value}}); }

    float Evaluate(float time) const { return EvaluateAs(time, mode_); }
    // The same keys read with another mode (stepped properties read any curve as steps).
    float EvaluateAs(float time, CurveMode mode) const;
    bool Empty() const { return keys_.empty(); }
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    CurveMode Mode() const { return mode_; }
    const std::vector<CurveKey>& Keys() const { return keys_; }

  private:
    std::vector<CurveKey> keys_;
    CurveMode mode_ = CurveMode::Linear;
};

}  // namespace engine
