/*
 * Builds a timeline track by track and works out how long it lasts. Each add call moves its
 * arguments into a new track at the end of the list and returns the asset, so calls can be
 * chained. Unless a duration is set, the length is computed anew at each query.
 */
#include "engine/anim/timeline_asset.h"

#include <algorithm>

namespace engine {

float TimelineAsset::Duration() const {
    // A positive duration wins even over longer tracks: 2 with a signal at 3 gives 2.
    if (duration > 0.0f) return duration;
    float end = 0.0f;
    for (const TimelineTrack& t : tracks) {
        for (const AnimTrack& c : t.curves) end = std::max(end, c.curve.EndTime());
        for (const TimeRange& r : t.activeRanges) end = std::max(end, r.end);
        for (const AnimEvent& s : t.signals) end = std::max(end, s.time);
    }
    return end;
}

TimelineAsset& TimelineAsset::AddPropertyTrack(std::string name, std::vector<AnimTrack> curves) {
    TimelineTrack t;
    t.name = std::move(name);
    t.kind = TimelineTrackKind::Property;
    t.curves = std::move(curves);
    tracks.push_back(std::move(t));
    return *this;
}

TimelineAsset& TimelineAsset::AddActivationTrack(std::string name, std::string target,
                                                 std::vector<TimeRange> ranges) {
    TimelineTrack t;
    t.name = std::move(name);
    t.kind = TimelineTrackKind::Activation;
    t.target = std::move(target);
    t.activeRanges = std::move(ranges);
    tracks.push_back(std::move(t));
    return *this;
}

TimelineAsset& TimelineAsset::AddSignalTrack(std::string name, std::vector<AnimEvent> signals) {
    TimelineTrack t;
    t.name = std::move(name);
    t.kind = TimelineTrackKind::Signal;
    // Stable, so signals at the same time keep the order they were passed in.
    std::stable_sort(signals.begin(), signals.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    t.signals = std::move(signals);
    tracks.push_back(std::move(t));
    return *this;
}

}  // namespace engine
