#pragma once

#include <functional>
#include <string>

#include "engine/skeletal/animation.h"

namespace engine {

class TrackEntry;

using TrackCallback = std::function<void(TrackEntry&)>;
using TrackEventCallback = std::function<void(TrackEntry&, const AnimationEvent&)>;

// One animation playing (or queued) on a track of an AnimationState. Entries belong to the state
// and are reused: keep a pointer only while the entry is current or queued.
class TrackEntry {
  public:
    const Animation* GetAnimation() const { return animation_; }
    const std::string& AnimationName() const { return animation_->name; }
    float AnimationDuration() const { return animation_->duration; }
    int TrackIndex() const { return track_; }
    // The entry queued to follow this one, or null.
    TrackEntry* Next() const { return next_; }

    bool loop = false;
    // Seconds this entry has played. Settable; on a queued entry the value set is where its
    // animation starts when it takes over.
    float trackTime = 0.0f;
    // For a queued entry: the track time of the entry before it at which this one takes over.
    float delay = 0.0f;
    float animationStart = 0.0f;
    float animationEnd = 0.0f;  // the animation's duration unless changed
    float timeScale = 1.0f;
    float mixDuration = 0.0f;  // crossfade seconds from what played before (0 = none)

    // Seconds into the animation that are shown now (wrapped when looping).
    float AnimationTime() const;
    // Whether play has reached animationEnd at least once.
    bool IsComplete() const { return trackTime >= animationEnd - animationStart; }

    // Called for this entry alone, before the state's listeners.
    TrackCallback onStart;
    TrackCallback onComplete;
    TrackEventCallback onEvent;

  private:
    friend class AnimationState;

    void Reset(const Animation* animation, int track, bool loopIt);

    const Animation* animation_ = nullptr;
    int track_ = 0;
    TrackEntry* next_ = nullptr;
    bool startPending_ = false;
    bool completed_ = false;  // a non-looping entry reports completion once
    // The crossfade source, copied from the entry this one replaced.
    const Animation* mixFrom_ = nullptr;
    float mixFromTime_ = 0.0f;
    float mixFromStart_ = 0.0f;
    float mixFromEnd_ = 0.0f;
    bool mixFromLoop_ = false;
    float mixTime_ = 0.0f;
};

}  // namespace engine
