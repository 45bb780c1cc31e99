#pragma once

#include <string>
#include <vector>

#include "engine/anim/anim_clip.h"

namespace engine {

enum class TimelineTrackKind { Property, Activation, Signal };

// [start, end) in seconds of the timeline.
struct TimeRange {
    float start = 0.0f;
    float end = 0.0f;
};

// One root track of a timeline. Paths are relative to the director's object ("" = itself).
struct TimelineTrack {
    std::string name;
    TimelineTrackKind kind = TimelineTrackKind::Property;
    // Property: curves in timeline time.
    std::vector<AnimTrack> curves;
    // Activation: the object at `target` is active while the time lies in one of the ranges and
    // inactive otherwise. At the very end of the timeline a range that reaches the end still
    // counts, so a held last frame keeps the object shown.
    std::string target;
    std::vector<TimeRange> activeRanges;
    // Signal: named callbacks at times (sorted).
    std::vector<AnimEvent> signals;
};

// A timeline: root tracks over a duration. Immutable once built and shared by its directors.
struct TimelineAsset {
    float duration = 0.0f;  // 0 = up to the last key, range end or signal of any track
    std::vector<TimelineTrack> tracks;

    float Duration() const;

    TimelineAsset& AddPropertyTrack(std::string name, std::vector<AnimTrack> curves);
    TimelineAsset& AddActivationTrack(std::string name, std::string target, std::vector<TimeRange> ranges);
    TimelineAsset& AddSignalTrack(std::string name, std::vector<AnimEvent> signals);
};

}  // namespace engine
