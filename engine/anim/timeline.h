#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_module.h"
#include "engine/anim/timeline_asset.h"
#include "engine/anim/track_binding.h"
#include "engine/core/component.h"

namespace engine {

// What a timeline does when its clock reaches the end.
enum class TimelineWrap {
    None,  // writes the end pose, fires the last signals, stops and rewinds to 0 (the pose stays)
    Hold,  // stays on the end pose, still playing, until stopped
    Loop,  // starts over; signals fire again each loop
};

// Plays a TimelineAsset on its object (a director). While playing, each frame (module slot 1)
// it advances by deltaTime * speed, writes the pose of every unmuted track at the new time, then
// fires the signals it passed, each once (once per loop). A signal exactly at 0 fires on the first
// step after the clock starts from 0. Setting the time, Play, Stop and Evaluate fire no signals.
//
// The "graph" (tracks bound to objects, mute flags) is bound when the timeline awakes (its object's
// tree is complete then), or at once when the asset is set later, so that playing allocates
// nothing. MuteTrack takes effect at the next RebuildGraph, or at the first use when the graph has
// not written a pose yet. A timeline on an inactive object or a disabled one does not advance.
// playOnAwake plays each time the object is activated; deactivation stops (rewinds) it.
class Timeline : public Component, public AnimationTickable {
  public:
    bool playOnAwake = false;
    TimelineWrap wrapMode = TimelineWrap::Hold;
    float speed = 1.0f;  // speed of the root; may be changed while playing

    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    const TimelineAsset* Asset() const { return asset_.get(); }

    void Play();   // from the current time; nothing when already playing
    void Pause();  // stops advancing, keeps the time
    void Stop();   // stops and rewinds to 0 (writes no pose)
    bool IsPlaying() const { return playing_; }

    float Time() const { return time_; }
    void SetTime(float seconds);  // clamped to [0, duration]
    float Duration() const;
    // Writes the pose at the current time now (no signals).
    void Evaluate();

    // Mutes or unmutes every root track of this name, from the next RebuildGraph on.
    void MuteTrack(std::string_view trackName, bool muted);
    bool IsTrackMuted(std::string_view trackName) const;  // as in the built graph
    // Rebinds tracks to objects and applies the mute flags; keeps the time and play state.
    void RebuildGraph();

    // The callback run when a signal of this name fires (one per name; replaces an earlier one).
    void SetSignalHandler(const std::string& signalName, std::function<void()> handler);
    void RemoveSignalHandler(const std::string& signalName);

    // One frame as the animation module runs it (does not check the enabled flag or activity).
    void Advance(float deltaTime);

    void Describe(nlohmann::json& fields) const override;
    void AnimationTick(float deltaTime) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct ActivationBinding {
        Ref<SceneObject> target;
        const std::vector<TimeRange>* ranges = nullptr;
    };

    // Binds the tracks unless they are bound. `quiet`: a track whose object is missing is not
    // reported, and the graph is built again at its next use.
    void EnsureGraph(bool quiet = false);
    void ApplyPose(float time);
    void FireSignal(const std::string& name);

    std::shared_ptr<const TimelineAsset> asset_;
    std::vector<std::string> requestedMutes_;
    std::vector<std::string> builtMutes_;
    std::vector<TrackBinding> properties_;
    std::vector<ActivationBinding> activations_;
    std::vector<AnimEvent> signals_;  // unmuted signals of every track, by time
    std::unordered_map<std::string, std::function<void()>> handlers_;
    bool graphBuilt_ = false;
    bool awake_ = false;
    bool graphUsed_ = false;  // a pose has been written since the graph was first built
    bool playing_ = false;
    float time_ = 0.0f;
    bool fromStart_ = true;     // the clock sits at 0 after a rewind: a signal at 0 is still ahead
    std::uint64_t serial_ = 0;  // changes whenever the clock is moved from outside
    std::uint64_t graphVersion_ = 0;
};

}  // namespace engine
