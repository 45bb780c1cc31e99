/*
 * Samples keyed timelines at a given time and blends the results into a skeleton's bones and
 * slots. Apply and ResetKeyed are counterparts: one moves keyed values towards the animation, the
 * other towards the set-up pose, and neither touches a value without keys. Both first ask Fits
 * whether the timeline indices are in range, so the loops can index without further checks.
 * Sampling relies on keys being sorted by time.
 */
#include "engine/skeletal/animation.h"

#include <algorithm>

#include "engine/skeletal/skeleton.h"

namespace engine {

namespace {

// Index of the last key whose time is <= t (keys sorted by time, t past the first key).
template <typename Key>
std::size_t KeyBefore(const std::vector<Key>& keys, float t) {
    // upper_bound finds the first key later than t, and the key before it is the answer. With keys
    // at 0, 1 and 2, t = 1 gives index 1, so a key counts from its exact time. A t before the
    // first key would make the subtraction wrap around.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return static_cast<std::size_t>(it - keys.begin()) - 1;
}

// The blend fraction between key i and key i + 1 at time t.
template <typename Key>
float Fraction(const std::vector<Key>& keys, std::size_t i, float t) {
    float span = keys[i + 1].time - keys[i].time;
    // With keys at 1 and 3, t = 1.5 gives 0.25, which the curve then shapes. A zero span counts as
    // finished, which avoids dividing by zero.
    float f = span > 0.0f ? (t - keys[i].time) / span : 1.0f;
    return keys[i].curve.Evaluate(f);
}

Vec2 Sample(const std::vector<BoneKey>& keys, float t) {
    // Times outside the keys hold the first or last value. These two checks also guarantee that
    // key i + 1 exists below. The list must not be empty, which callers test first.
    if (t <= keys.front().time) return {keys.front().x, keys.front().y};
    if (t >= keys.back().time) return {keys.back().x, keys.back().y};
    std::size_t i = KeyBefore(keys, t);
    float f = Fraction(keys, i, t);
    return {Lerp(keys[i].x, keys[i + 1].x, f), Lerp(keys[i].y, keys[i + 1].y, f)};
}

Color LerpColor(Color a, Color b, float f) {
    return {Lerp(a.r, b.r, f), Lerp(a.g, b.g, f), Lerp(a.b, b.b, f), Lerp(a.a, b.a, f)};
}

Color Sample(const std::vector<ColorKey>& keys, float t) {
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    std::size_t i = KeyBefore(keys, t);
    return LerpColor(keys[i].color, keys[i + 1].color, Fraction(keys, i, t));
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    if (alpha <= 0.0f || !Fits(skeleton)) return;
    for (const BoneTimeline& tl : bones) {
        Bone& bone = skeleton.bones[static_cast<std::size_t>(tl.bone)];
        const BoneData& setup = *bone.data;
        if (!tl.rotate.empty()) {
            // With a set-up angle of 30, a key of 20 and a bone now at 10, the target is 50 and
            // alpha 0.5 leaves the bone at 30.
            float target = setup.rotation + Sample(tl.rotate, time).x;
            bone.rotation = Lerp(bone.rotation, target, alpha);
        }
        if (!tl.translate.empty()) {
            Vec2 v = Sample(tl.translate, time);
            bone.x = Lerp(bone.x, setup.x + v.x, alpha);
            bone.y = Lerp(bone.y, setup.y + v.y, alpha);
        }
        if (!tl.scale.empty()) {
            Vec2 v = Sample(tl.scale, time);
            // The key is a factor: a set-up scale of 2 with a key of 1.5 aims for 3.
            bone.scaleX = Lerp(bone.scaleX, setup.scaleX * v.x, alpha);
            bone.scaleY = Lerp(bone.scaleY, setup.scaleY * v.y, alpha);
        }
    }
    for (const SlotTimeline& tl : slots) {
        std::size_t index = static_cast<std::size_t>(tl.slot);
        Slot& slot = skeleton.slots[index];
        if (!tl.color.empty()) slot.color = LerpColor(slot.color, Sample(tl.color, time), alpha);
        if (!tl.attachment.empty()) {
            const auto& keys = tl.attachment;
            // Pictures cannot be blended, so any alpha above zero switches fully. Before the first
            // key its name is already used, which also keeps KeyBefore within its precondition.
            int name = time < keys.front().time ? keys.front().name : keys[KeyBefore(keys, time)].name;
            skeleton.SetAttachmentById(tl.slot, name);
        }
    }
}

void Animation::ResetKeyed(Skeleton& skeleton, float alpha) const {
    if (alpha <= 0.0f || !Fits(skeleton)) return;
    for (const BoneTimeline& tl : bones) {
        Bone& bone = skeleton.bones[static_cast<std::size_t>(tl.bone)];
        const BoneData& setup = *bone.data;
        if (!tl.rotate.empty()) bone.rotation = Lerp(bone.rotation, setup.rotation, alpha);
        if (!tl.translate.empty()) {
            bone.x = Lerp(bone.x, setup.x, alpha);
            bone.y = Lerp(bone.y, setup.y, alpha);
        }
        if (!tl.scale.empty()) {
            bone.scaleX = Lerp(bone.scaleX, setup.scaleX, alpha);
            bone.scaleY = Lerp(bone.scaleY, setup.scaleY, alpha);
        }
    }
    for (const SlotTimeline& tl : slots) {
        Slot& slot = skeleton.slots[static_cast<std::size_t>(tl.slot)];
        if (!tl.color.empty()) slot.color = LerpColor(slot.color, slot.data->color, alpha);
        // A partial reset leaves the picture alone, so during a fade-out it stays until alpha
        // reaches 1, unless something else switches it.
        if (!tl.attachment.empty() && alpha >= 1.0f)
            skeleton.SetAttachmentById(tl.slot, slot.data->attachment);
    }
}

// One index out of range rejects the whole animation, so a skeleton is never posed by only some of
// its timelines. Negative indices are tested before the cast, which would turn them into huge
// values.
bool Animation::Fits(const Skeleton& skeleton) const {
    for (const BoneTimeline& tl : bones)
        if (tl.bone < 0 || static_cast<std::size_t>(tl.bone) >= skeleton.bones.size()) return false;
    for (const SlotTimeline& tl : slots)
        if (tl.slot < 0 || static_cast<std::size_t>(tl.slot) >= skeleton.slots.size()) return false;
    return true;
}

void Animation::ComputeDuration() {
    // Starting at zero gives an animation without keys a duration of 0. Timelines need only their
    // last key because they are sorted, while events are all scanned.
    float end = 0.0f;
    for (const BoneTimeline& tl : bones) {
        if (!tl.rotate.empty()) end = std::max(end, tl.rotate.back().time);
        if (!tl.translate.empty()) end = std::max(end, tl.translate.back().time);
        if (!tl.scale.empty()) end = std::max(end, tl.scale.back().time);
    }
    for (const SlotTimeline& tl : slots) {
        if (!tl.color.empty()) end = std::max(end, tl.color.back().time);
        if (!tl.attachment.empty()) end = std::max(end, tl.attachment.back().time);
    }
    for (const AnimationEvent& e : events) end = std::max(end, e.time);
    duration = end;
}

}  // namespace engine
