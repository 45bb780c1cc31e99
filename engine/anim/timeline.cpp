/*
 * Plays a timeline asset on an object: property curves, activation ranges and signals. EnsureGraph
 * binds the unmuted tracks to scene objects, quietly in advance and again at first use if
 * something was missing. Each tick, Advance moves the clock, ApplyPose writes properties and
 * active flags, and then the signals passed are fired. Control calls such as Play, Stop and
 * SetTime bump serial_, and graph builds bump graphVersion_; Advance compares both to stop firing
 * signals once a callback has changed the playback.
 */
#include "engine/anim/timeline.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/time_window.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void Timeline::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    asset_ = std::move(asset);
    graphBuilt_ = false;
    // Keeps the current position where the new asset is long enough; without an asset it becomes
    // 0.
    time_ = std::clamp(time_, 0.0f, Duration());
    ++serial_;
    // Once the object's tree is complete (after Awake) the tracks are bound at once, so that the
    // first play does not bind (and allocate) in the middle of a scene.
    if (awake_) EnsureGraph(true);
}

float Timeline::Duration() const {
    return asset_ ? asset_->Duration() : 0.0f;
}

void Timeline::Play() {
    // Calling Play while already playing does not restart or bump serial_.
    if (playing_) return;
    playing_ = true;
    // Resuming from a pause partway does not fire the signals at the resume point again.
    fromStart_ = time_ <= 0.0f;
    ++serial_;
}

void Timeline::Pause() {
    playing_ = false;
    ++serial_;
}

void Timeline::Stop() {
    playing_ = false;
    time_ = 0.0f;
    fromStart_ = true;
    ++serial_;
}

// Only moves the clock: the pose follows with the next Advance or an explicit Evaluate. In a 5 s
// asset, SetTime(7) lands on 5.
void Timeline::SetTime(float seconds) {
    time_ = std::clamp(seconds, 0.0f, Duration());
    fromStart_ = time_ <= 0.0f;
    ++serial_;
}

void Timeline::Evaluate() {
    EnsureGraph();
    ApplyPose(time_);
}

// Records a request only. Once a pose has been applied, it takes effect at the next rebuild, so
// IsTrackMuted can differ from what was last asked for.
void Timeline::MuteTrack(std::string_view trackName, bool muted) {
    auto it = std::find(requestedMutes_.begin(), requestedMutes_.end(), trackName);
    if (muted && it == requestedMutes_.end()) requestedMutes_.emplace_back(trackName);
    if (!muted && it != requestedMutes_.end()) requestedMutes_.erase(it);
}

bool Timeline::IsTrackMuted(std::string_view trackName) const {
    return std::find(builtMutes_.begin(), builtMutes_.end(), trackName) != builtMutes_.end();
}

void Timeline::RebuildGraph() {
    graphBuilt_ = false;
    EnsureGraph();
}

void Timeline::EnsureGraph(bool quiet) {
    // The first use still takes the mutes asked for since the graph was bound up front.
    if (graphBuilt_ && !graphUsed_ && !quiet && builtMutes_ != requestedMutes_) graphBuilt_ = false;
    if (graphBuilt_) return;
    // Set ahead of the work; a quiet build clears it again below when a binding or target is
    // missing.
    graphBuilt_ = true;
    ++graphVersion_;
    // Must come before the track loop, which asks IsTrackMuted and so reads builtMutes_.
    builtMutes_ = requestedMutes_;
    activations_.clear();
    signals_.clear();
    // The bindings of earlier builds are kept and bound again, so a rebuild (after a mute) reuses
    // their storage.
    size_t propertyCount = 0, activationCount = 0, signalCount = 0;
    // Counts include muted tracks, so they are upper bounds and the lists need not grow while
    // binding.
    if (asset_) {
        for (const TimelineTrack& t : asset_->tracks) {
            propertyCount += t.kind == TimelineTrackKind::Property;
            activationCount += t.kind == TimelineTrackKind::Activation;
            if (t.kind == TimelineTrackKind::Signal) signalCount += t.signals.size();
        }
    }
    if (properties_.size() < propertyCount) properties_.resize(propertyCount);
    // ApplyPose visits every slot, so slots left over from a larger or less muted build have to be
    // emptied.
    for (TrackBinding& b : properties_) b.Clear();
    activations_.reserve(activationCount);
    signals_.reserve(signalCount);
    if (!asset_) return;
    size_t nextProperty = 0;
    for (const TimelineTrack& t : asset_->tracks) {
        if (IsTrackMuted(t.name)) continue;
        switch (t.kind) {
            case TimelineTrackKind::Property:
                if (!properties_[nextProperty++].Bind(Object(), t.curves, !quiet)) graphBuilt_ = false;
                break;
            case TimelineTrackKind::Activation: {
                SceneObject* target = Object().FindDescendant(t.target);
                if (target) {
                    // The ranges stay inside the asset and are only pointed at, so the graph must
                    // be rebuilt before its next use when asset_ changes.
                    activations_.push_back({Ref<SceneObject>(target), &t.activeRanges});
                } else {
                    graphBuilt_ = false;
                    if (!quiet)
                        Log::Warning("Timeline on '" + Object().Name() + "': track '" + t.name +
                                     "' has no object at '" + t.target + "'");
                }
                break;
            }
            case TimelineTrackKind::Signal:
                // Signals of all unmuted tracks share one list ordered by time, because
                // ForEachPassed stops at the first item beyond its window.
                for (const AnimEvent& s : t.signals) InsertSorted(signals_, s);
                break;
        }
    }
    // A loud build keeps what it found (and has reported the rest); a quiet one that missed an
    // object leaves the graph to be built again at first use, when the object may exist.
    if (!quiet) graphBuilt_ = true;
}

void Timeline::ApplyPose(float time) {
    // From here on, changed mutes no longer cause an automatic rebuild in EnsureGraph.
    graphUsed_ = true;
    for (const TrackBinding& b : properties_) b.Apply(time);
    float end = Duration();
    for (const ActivationBinding& a : activations_) {
        SceneObject* o = a.target.Get();
        // The target may have been destroyed since the graph was built.
        if (!o) continue;
        bool on = false;
        for (const TimeRange& r : *a.ranges)
            if (time >= r.start && (time < r.end || (time >= end && r.end >= end))) on = true;
        // Set once after all ranges are checked, so overlapping ranges do not toggle the object.
        o->SetActive(on);
    }
}

void Timeline::SetSignalHandler(const std::string& signalName, std::function<void()> handler) {
    handlers_[signalName] = std::move(handler);
}

void Timeline::RemoveSignalHandler(const std::string& signalName) {
    handlers_.erase(signalName);
}

void Timeline::FireSignal(const std::string& name) {
    auto it = handlers_.find(name);
    if (it != handlers_.end() && it->second) it->second();
}

void Timeline::Advance(float deltaTime) {
    if (!playing_) return;
    EnsureGraph();
    std::shared_ptr<const TimelineAsset> keep = asset_;  // handlers may replace the asset
    float end = Duration();
    float step = deltaTime * speed;
    float from = time_;
    bool includeFrom = fromStart_;
    fromStart_ = false;
    // Playing backwards stops at 0 without wrapping, leaves playing_ set and fires no signals.
    if (step < 0.0f) {
        time_ = std::max(from + step, 0.0f);
        ApplyPose(time_);
        return;
    }
    float to = from + step;
    float loopLength = 0.0f;
    float poseTime = 0.0f;
    // A looping timeline of length 0 cannot be wrapped and takes the branch below, where it stays
    // at its end.
    if (wrapMode == TimelineWrap::Loop && end > 0.0f) {
        loopLength = end;
        time_ = std::fmod(to, end);
        poseTime = time_;
    } else if (to >= end) {
        to = end;
        // Kept apart from time_: with wrap None, a 5 s timeline stepping from 4.9 by 0.3 shows the
        // pose at 5 and fires signals up to 5, although its clock is already back at 0 and it has
        // stopped.
        poseTime = end;
        if (wrapMode == TimelineWrap::None) {
            playing_ = false;
            time_ = 0.0f;
            fromStart_ = true;
        } else {
            // Hold keeps playing at the end: later forward frames write the end pose again, but
            // their window is empty, so no signal repeats.
            time_ = end;
        }
    } else {
        time_ = to;
        poseTime = to;
    }
    // The pose (an activation track) and the handlers may stop, rewind, rebuild or destroy this
    // timeline: no more signals fire once they did.
    Liveness alive = LivenessFlag();
    // Taken after Advance's own changes, so a difference later can only come from a callback.
    std::uint64_t serial = serial_, version = graphVersion_;
    ApplyPose(poseTime);
    if (!*alive || serial_ != serial || signals_.empty()) return;
    ForEachPassed(signals_, from, to, includeFrom, loopLength, [&](const AnimEvent& e) {
        FireSignal(e.name);
        // RebuildGraph leaves serial_ alone but clears and refills signals_, the list being walked
        // here; the graph checks end the walk in that case. The liveness test comes first because
        // the others read members.
        return *alive && serial_ == serial && graphBuilt_ && graphVersion_ == version;
    });
}

void Timeline::AnimationTick(float deltaTime) {
    if (IsActiveAndEnabled()) Advance(deltaTime);
}

void Timeline::Awake() {
    AnimationModule::Get().Add(this);
    // Until this is set, SetAsset only stores the asset, since the objects its tracks name may not
    // exist yet.
    awake_ = true;
    EnsureGraph(true);
}

// Applies to every activation, not just the first; OnDisable has rewound the clock, so playback
// begins at 0 again.
void Timeline::OnEnable() {
    if (playOnAwake) Play();
}

void Timeline::OnDisable() {
    Stop();
}

void Timeline::OnDestroy() {
    AnimationModule::Get().Remove(this);
}

void Timeline::Describe(nlohmann::json& f) const {
    f["time"] = time_;
    f["duration"] = Duration();
    f["playing"] = playing_;
    f["speed"] = speed;
    const char* wrap = wrapMode == TimelineWrap::Loop   ? "loop"
                       : wrapMode == TimelineWrap::Hold ? "hold"
                                                        : "none";
    f["wrapMode"] = wrap;
}

}  // namespace engine
