#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: the value at a time and the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving from the previous key
    float outTangent = 0.0f;  // slope leaving towards the next key
};

// A keyframed curve: cubic Hermite pieces between keys, held flat before the first key and after
// the last. An infinite tangent makes a step: the piece keeps the earlier key's value. Tweens use
// curves over normalised time (0 to 1) as custom eases.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A smooth S from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts a key in time order (a key at an existing time replaces it).
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    // Room for this many keys (a curve copied into it later allocates nothing).
    void Reserve(std::size_t keys) { keys_.reserve(keys); }
    int Length() const { return static_cast<int>(keys_.size()); }
    bool Empty() const { return keys_.empty(); }

    // The value at time t (0 for a curve without keys).
    float Evaluate(float t) const;

  private:
    void SortKeys();
    std::vector<Keyframe> keys_;
};

}  // namespace engine
