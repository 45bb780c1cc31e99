/*
 * Builds clips by appending tracks and inserting events in time order.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>

namespace engine {

void InsertSorted(std::vector<AnimEvent>& events, AnimEvent event) {
    // Finds the first event strictly later than the new one: with times 0, 1, 1, 2, a new event at
    // 1 goes in at index 3.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

AnimClip& AnimClip::AddTrack(std::string path, std::string property, KeyCurve curve) {
    tracks.push_back({std::move(path), std::move(property), std::move(curve)});
    return *this;
}

AnimClip& AnimClip::AddEvent(float time, std::string eventName) {
    InsertSorted(events, {time, std::move(eventName)});
    return *this;
}

}  // namespace engine
