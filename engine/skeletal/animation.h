#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeletal/curve.h"

namespace engine {

class Skeleton;

// One key of a bone timeline. Rotation keys use `x` as the angle in degrees.
struct BoneKey {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    Curve curve;  // towards the next key
};

// Keyed values are relative to the set-up pose: rotation and translation are added to it,
// scale multiplies it.
struct BoneTimeline {
    int bone = -1;
    std::vector<BoneKey> rotate;
    std::vector<BoneKey> translate;
    std::vector<BoneKey> scale;
};

struct ColorKey {
    float time = 0.0f;
    Color color;
    Curve curve;
};

struct AttachmentKey {
    float time = 0.0f;
    int name = -1;  // attachment name id, -1 = nothing shown
};

// Slot colours are absolute; attachment keys switch the slot's picture (stepped).
struct SlotTimeline {
    int slot = -1;
    std::vector<ColorKey> color;
    std::vector<AttachmentKey> attachment;
};

// A named moment of an animation, reported to event listeners when play passes it.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class Animation {
  public:
    std::string name;
    float duration = 0.0f;  // the last key's time
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEvent> events;  // by time

    // Poses the skeleton at `time` (seconds into the animation), blending each keyed value from
    // what the skeleton has towards the keyed one by alpha (1 = the keyed pose exactly).
    void Apply(Skeleton& skeleton, float time, float alpha) const;

    // Moves everything this animation keys towards the set-up pose by alpha; at alpha 1 keyed
    // attachments go back to the slots' set-up attachments too.
    void ResetKeyed(Skeleton& skeleton, float alpha) const;

    // Whether every bone and slot this animation keys exists in the skeleton (Apply and
    // ResetKeyed do nothing otherwise).
    bool Fits(const Skeleton& skeleton) const;

    // Sets `duration` from the last key of any timeline or event.
    void ComputeDuration();
};

}  // namespace engine
