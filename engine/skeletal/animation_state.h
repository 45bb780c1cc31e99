#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeletal/skeleton_data.h"
#include "engine/skeletal/track_entry.h"

namespace engine {

class Skeleton;

// Plays animations on numbered tracks (higher tracks are applied over lower ones) and reports
// start, completion and keyed events. Listeners are called from Update on the caller's thread;
// they may set or queue animations and add or remove listeners.
class AnimationState {
  public:
    using ListenerId = std::uint32_t;
    static constexpr int kDefaultTrackCount = 4;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data, int trackCount = kDefaultTrackCount);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    ~AnimationState();

    const SkeletonData& Data() const { return *data_; }

    // Plays the animation now, replacing what plays (and is queued) on the track. The animation
    // blends in over the data's mix time. Null, with an error logged, for an unknown name or track.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
    // Queues the animation after the last one on the track. Delay <= 0: it takes over when that
    // one ends (a looping one: at the end of its current loop), shifted by the delay; delay > 0:
    // that many seconds after the previous one starts. With nothing on the track, it plays now.
    TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const Animation* animation, bool loop, float delay);
    // The empty animation keys nothing: what the track keyed goes back to the set-up pose over
    // mixDuration seconds (0 = at once, no mixing).
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    static const Animation& EmptyAnimation();

    // Stops the track (and drops what is queued); what it keyed goes back to the set-up pose.
    void ClearTrack(int track);
    void ClearTracks();

    // What plays on the track now, or null.
    TrackEntry* GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by dt seconds (times timeScale), starting queued entries whose time
    // has come and calling the listeners.
    void Update(float dt);
    // Poses the skeleton from the tracks. Call skeleton.UpdateWorldTransform() afterwards.
    void Apply(Skeleton& skeleton);

    float timeScale = 1.0f;

    // Listeners for every entry of this state. The id removes the listener again.
    ListenerId AddStartListener(TrackCallback callback);
    ListenerId AddCompleteListener(TrackCallback callback);
    ListenerId AddEventListener(TrackEventCallback callback);
    void RemoveListener(ListenerId id);

  private:
    struct Listener {
        ListenerId id = 0;
        bool removed = false;
        TrackCallback callback;
    };
    struct EventListener {
        ListenerId id = 0;
        bool removed = false;
        TrackEventCallback callback;
    };

    bool CheckTrack(int track) const;
    // Makes the entry current now; mix < 0 takes the data's mix time.
    TrackEntry* StartEntry(int track, const Animation* animation, bool loop, float mix);
    TrackEntry* NewEntry(int track, const Animation* animation, bool loop);
    void Retire(TrackEntry* entry);
    void DropQueue(TrackEntry* entry);
    void SetCurrent(int track, TrackEntry* entry);
    void UpdateTrack(int track, float dt);
    // Each returns false when a callback replaced the track's current entry.
    bool FireStart(TrackEntry& entry);
    bool FireComplete(TrackEntry& entry);
    bool FireEvents(TrackEntry& entry, float from, float to);
    void CompactListeners();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<TrackEntry*> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> pool_;
    std::vector<TrackEntry*> free_;
    std::vector<TrackEntry*> retired_;  // reused from the next Update on
    std::vector<const Animation*> pendingResets_;
    std::deque<Listener> startListeners_;
    std::deque<Listener> completeListeners_;
    std::deque<EventListener> eventListeners_;
    ListenerId nextListenerId_ = 1;
    int dispatchDepth_ = 0;
    bool listenersRemoved_ = false;
};

}  // namespace engine
