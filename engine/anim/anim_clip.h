#pragma once

#include <string>
#include <vector>

#include "engine/anim/key_curve.h"

namespace engine {

// One animated property of one object. `path` is relative to the object that plays the clip:
// "" is that object itself, "Child/Grandchild" a descendant by names. `property` is a name known
// to PropertyBinders ("position.x", "color.a", "active", "ui.alpha", ...).
struct AnimTrack {
    std::string path;
    std::string property;
    KeyCurve curve;
};

// A named callback at a time of a clip (or a timeline's signal track).
struct AnimEvent {
    float time = 0.0f;
    std::string name;
};

// A property animation: tracks and events over `duration` seconds. Clips are immutable once built
// and shared (std::shared_ptr<const AnimClip>) by every animator that plays them.
struct AnimClip {
    std::string name;
    float duration = 0.0f;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // kept sorted by time

    AnimClip& AddTrack(std::string path, std::string property, KeyCurve curve);
    // Keeps events sorted; events at the same time fire in the order they were added.
    AnimClip& AddEvent(float time, std::string eventName);
};

// Inserts an event keeping the list sorted by time (stable for equal times).
void InsertSorted(std::vector<AnimEvent>& events, AnimEvent event);

}  // namespace engine
