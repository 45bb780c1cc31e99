/*
 * Plays animations on numbered tracks, each holding a current entry with a linked queue behind it.
 * Update advances the times, fires callbacks and brings in queued entries; Apply then poses a
 * skeleton from the stored times without advancing them. Replaced entries are parked as retired
 * and become reusable at the next Update, so a caller's pointer to one must not be used after
 * that. Animations that leave a track without a fade are noted as pending resets, which the next
 * Apply performs before posing. Callbacks may change tracks, so the Fire methods report whether
 * their entry is still current.
 */
#include "engine/skeletal/animation_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/skeletal/skeleton.h"

namespace engine {

namespace {

constexpr int kEntriesAtStart = 8;
constexpr int kMaxLoopsPerUpdate = 16;  // bounds the work of one huge step

float WrapTime(float trackTime, float start, float end, bool loop) {
    float len = end - start;
    // From 1 to 3, a looping track time of 5 gives 1 + fmod(5, 2) = 2. fmod keeps the sign of its
    // input, so max holds a negative time at the start.
    if (loop && len > 0.0f) return start + std::max(0.0f, std::fmod(trackTime, len));
    // Without looping the last pose is held. The inner max keeps the clamp bounds in order when
    // end lies before start.
    return std::clamp(start + trackTime, start, std::max(start, end));
}

}  // namespace

float TrackEntry::AnimationTime() const {
    return WrapTime(trackTime, animationStart, animationEnd, loop);
}

// Entries are reused, so everything from the previous play must be overwritten here, callbacks
// included, or they would fire for the new animation. The animation must not be null, since its
// duration is read.
void TrackEntry::Reset(const Animation* animation, int track, bool loopIt) {
    animation_ = animation;
    track_ = track;
    next_ = nullptr;
    startPending_ = false;
    completed_ = false;
    mixFrom_ = nullptr;
    mixFromTime_ = mixFromStart_ = mixFromEnd_ = mixTime_ = 0.0f;
    mixFromLoop_ = false;
    loop = loopIt;
    trackTime = 0.0f;
    delay = 0.0f;
    animationStart = 0.0f;
    animationEnd = animation->duration;
    timeScale = 1.0f;
    mixDuration = 0.0f;
    onStart = nullptr;
    onComplete = nullptr;
    onEvent = nullptr;
}

const Animation& AnimationState::EmptyAnimation() {
    // A static keeps the address valid for entries and pending resets that store it. As it keys
    // nothing, mixing to it fades the previous animation out to the set-up pose.
    static const Animation empty = [] {
        Animation a;
        a.name = "<empty>";
        return a;
    }();
    return empty;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, int trackCount)
    : data_(std::move(data)) {
    // At least one track exists, even for a count of zero or less.
    tracks_.assign(static_cast<std::size_t>(std::max(1, trackCount)), nullptr);
    pool_.reserve(kEntriesAtStart * 2);
    free_.reserve(kEntriesAtStart * 2);
    retired_.reserve(kEntriesAtStart * 2);
    pendingResets_.reserve(kEntriesAtStart * 2);
    for (int i = 0; i < kEntriesAtStart; ++i) {
        // pool_ owns the entries and the other lists borrow raw pointers. Holding them by
        // unique_ptr keeps their addresses fixed as the pool grows.
        pool_.push_back(std::make_unique<TrackEntry>());
        free_.push_back(pool_.back().get());
    }
}

AnimationState::~AnimationState() = default;

bool AnimationState::CheckTrack(int track) const {
    if (track >= 0 && track < TrackCount()) return true;
    Log::Error("skeleton \"" + data_->name + "\": no track " + std::to_string(track));
    return false;
}

TrackEntry* AnimationState::NewEntry(int track, const Animation* animation, bool loop) {
    if (free_.empty()) {
        pool_.push_back(std::make_unique<TrackEntry>());
        free_.push_back(pool_.back().get());
    }
    TrackEntry* e = free_.back();
    free_.pop_back();
    e->Reset(animation, track, loop);
    return e;
}

void AnimationState::Retire(TrackEntry* entry) {
    // Not put in free_ yet, because a callback further up the call stack may still be using the
    // entry.
    retired_.push_back(entry);
}

void AnimationState::DropQueue(TrackEntry* entry) {
    TrackEntry* n = entry->next_;
    entry->next_ = nullptr;
    while (n) {
        TrackEntry* after = n->next_;
        n->next_ = nullptr;
        Retire(n);
        n = after;
    }
}

void AnimationState::SetCurrent(int track, TrackEntry* entry) {
    TrackEntry* old = tracks_[static_cast<std::size_t>(track)];
    tracks_[static_cast<std::size_t>(track)] = entry;
    if (!old) return;
    // An entry fades from one animation only. If B is still fading in from A when C starts, A is
    // dropped and reset, and C fades from B.
    if (old->mixFrom_) pendingResets_.push_back(old->mixFrom_);
    if (entry->mixDuration > 0.0f) {
        // The old entry's state is copied, not referenced, because the entry is retired below and
        // may be reused before the fade ends.
        entry->mixFrom_ = old->animation_;
        entry->mixFromTime_ = old->trackTime;
        entry->mixFromStart_ = old->animationStart;
        entry->mixFromEnd_ = old->animationEnd;
        entry->mixFromLoop_ = old->loop;
        entry->mixTime_ = 0.0f;
    } else {
        pendingResets_.push_back(old->animation_);
    }
    Retire(old);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    if (!CheckTrack(track)) return nullptr;
    return SetAnimation(track, data_->FindAnimation(animationName), loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    // A negative mix tells StartEntry to look up the duration for this pair of animations; zero or
    // more is used as given.
    return StartEntry(track, animation, loop, -1.0f);
}

TrackEntry* AnimationState::StartEntry(int track, const Animation* animation, bool loop, float mix) {
    if (!animation || !CheckTrack(track)) return nullptr;
    TrackEntry* current = tracks_[static_cast<std::size_t>(track)];
    TrackEntry* e = NewEntry(track, animation, loop);
    if (current) {
        e->mixDuration = mix >= 0.0f ? mix : data_->GetMix(current->animation_, animation);
        // Must come before SetCurrent, which retires the current entry and with it the only link
        // to the queue.
        DropQueue(current);
    }
    SetCurrent(track, e);
    // The start callback waits for the next Update, giving the caller time to set onStart on the
    // returned entry.
    e->startPending_ = true;
    return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    if (!CheckTrack(track)) return nullptr;
    return AddAnimation(track, data_->FindAnimation(animationName), loop, delay);
}

TrackEntry* AnimationState::AddAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (!animation || !CheckTrack(track)) return nullptr;
    TrackEntry* last = tracks_[static_cast<std::size_t>(track)];
    // With nothing playing there is nothing to wait for, so the entry starts directly and delay is
    // not used.
    if (!last) return SetAnimation(track, animation, loop);
    while (last->next_) last = last->next_;
    TrackEntry* e = NewEntry(track, animation, loop);
    // Looked up against the end of the queue, since that is the entry this one will follow.
    e->mixDuration = data_->GetMix(last->animation_, animation);
    // A positive delay is measured on the previous entry's track time. Zero or less is relative to
    // its end: for a loop of length 2 at track time 5, the running loop ends at 2 * (1 + 2) = 6,
    // so a delay of -0.5 becomes 5.5. A non-looping entry already past its end uses its present
    // time instead.
    if (delay <= 0.0f) {
        float len = last->animationEnd - last->animationStart;
        if (len > 0.0f)
            delay += last->loop ? len * (1.0f + std::floor(last->trackTime / len))
                                : std::max(len, last->trackTime);
        else
            delay += last->trackTime;
        delay = std::max(delay, 0.0f);
    }
    e->delay = delay;
    last->next_ = e;
    return e;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    return StartEntry(track, &EmptyAnimation(), false, std::max(0.0f, mixDuration));
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    TrackEntry* e = AddAnimation(track, &EmptyAnimation(), false, delay);
    // Replaces the duration that AddAnimation looked up.
    if (e) e->mixDuration = std::max(0.0f, mixDuration);
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (!CheckTrack(track)) return;
    TrackEntry* current = tracks_[static_cast<std::size_t>(track)];
    if (!current) return;
    DropQueue(current);
    // A track in mid-fade has two animations showing on the skeleton, so both need a reset. The
    // pose itself changes only at the next Apply.
    if (current->mixFrom_) pendingResets_.push_back(current->mixFrom_);
    pendingResets_.push_back(current->animation_);
    tracks_[static_cast<std::size_t>(track)] = nullptr;
    Retire(current);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < TrackCount(); ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (!CheckTrack(track)) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::Update(float dt) {
    // A nested Update would recycle retired entries that the outer one may still be using.
    if (dispatchDepth_ > 0) {
        Log::Error("skeleton \"" + data_->name +
                   "\": AnimationState::Update called from one of its listeners");
        return;
    }
    // Entries retired during the previous frame's listeners are safe to reuse now.
    free_.insert(free_.end(), retired_.begin(), retired_.end());
    retired_.clear();
    // Held across all tracks, so listeners removed by a callback are only marked until the loop
    // ends. Tracks run in ascending order, so a callback on track 0 can still affect track 1 in
    // this update.
    ++dispatchDepth_;
    for (int i = 0; i < TrackCount(); ++i) UpdateTrack(i, dt * timeScale);
    --dispatchDepth_;
    CompactListeners();
}

void AnimationState::UpdateTrack(int track, float dt) {
    TrackEntry* e = tracks_[static_cast<std::size_t>(track)];
    if (!e) return;
    if (e->startPending_) {
        e->startPending_ = false;
        // False means a callback replaced or cleared this entry, so the rest of the step no longer
        // applies to the track.
        if (!FireStart(*e)) return;
    }
    float step = dt * e->timeScale;
    if (e->mixFrom_) {
        e->mixFromTime_ += step;
        // The fade runs on dt without the entry's own timeScale: at timeScale 0.5 the animation
        // slows down, but the fade takes as long as before.
        e->mixTime_ += dt;
    }
    float t0 = e->trackTime, t1 = t0 + step;
    // Stored before any callback runs, so listeners read the new time. Events are reported ahead
    // of completions.
    e->trackTime = t1;
    if (!FireEvents(*e, t0, t1)) return;

    float len = e->animationEnd - e->animationStart;
    if (e->loop && len > 0.0f) {
        // Counts the loop ends crossed: with length 2, going from 1.5 to 4.2 gives 2 - 0 = 2
        // completions. The clamp's lower bound covers time running backwards. A loop of zero
        // length takes the other branch and completes once.
        int loops = static_cast<int>(std::floor(t1 / len) - std::floor(t0 / len));
        loops = std::clamp(loops, 0, kMaxLoopsPerUpdate);
        for (int k = 0; k < loops; ++k)
            if (!FireComplete(*e)) return;
    } else if (!e->completed_ && t1 >= len) {
        e->completed_ = true;
        if (!FireComplete(*e)) return;
    }

    // Read after the callbacks, so an entry they have just queued is seen.
    TrackEntry* next = e->next_;
    if (next && e->trackTime >= next->delay) {
        // The overshoot carries into the next entry so that queued animations keep time at any
        // frame rate. With a delay of 2 and a track time of 2.1, the next one starts 0.1 in,
        // scaled by its own speed.
        float over = e->trackTime - next->delay;
        // Unlinked first, so the entry about to be retired keeps no pointer to the one now
        // playing. The new entry's own queue stays attached.
        e->next_ = nullptr;
        SetCurrent(track, next);
        next->trackTime += over * next->timeScale;  // keeps a start offset set on the queued entry
        next->delay = 0.0f;
        next->startPending_ = false;
        FireStart(*next);
    }
}

bool AnimationState::FireStart(TrackEntry& entry) {
    std::size_t track = static_cast<std::size_t>(entry.track_);
    ++dispatchDepth_;
    if (entry.onStart) entry.onStart(entry);
    for (std::size_t k = 0; k < startListeners_.size(); ++k)
        if (!startListeners_[k].removed) startListeners_[k].callback(entry);
    --dispatchDepth_;
    // Comparing addresses is enough: replaced entries are not recycled before the next Update, so
    // a match cannot be a reused one.
    return tracks_[track] == &entry;
}

bool AnimationState::FireComplete(TrackEntry& entry) {
    std::size_t track = static_cast<std::size_t>(entry.track_);
    ++dispatchDepth_;
    if (entry.onComplete) entry.onComplete(entry);
    for (std::size_t k = 0; k < completeListeners_.size(); ++k)
        if (!completeListeners_[k].removed) completeListeners_[k].callback(entry);
    --dispatchDepth_;
    return tracks_[track] == &entry;
}

bool AnimationState::FireEvents(TrackEntry& entry, float from, float to) {
    const std::vector<AnimationEvent>& events = entry.animation_->events;
    if (events.empty()) return true;
    std::size_t track = static_cast<std::size_t>(entry.track_);
    float start = entry.animationStart, len = entry.animationEnd - entry.animationStart;
    auto fire = [&](const AnimationEvent& ev) {
        ++dispatchDepth_;
        if (entry.onEvent) entry.onEvent(entry, ev);
        for (std::size_t k = 0; k < eventListeners_.size(); ++k)
            if (!eventListeners_[k].removed) eventListeners_[k].callback(entry, ev);
        --dispatchDepth_;
        return tracks_[track] == &entry;
    };
    if (entry.loop && len > 0.0f) {
        float base = std::floor(from / len) * len;
        for (int k = 0; k < kMaxLoopsPerUpdate && base < to; ++k, base += len) {
            // Maps the step onto one loop at a time. With length 2, a step from 1.5 to 2.5 covers
            // 1.5 to 2 in the first pass and 0 to 0.5 in the second. The upper end is excluded, so
            // an event on the border between two steps fires once.
            float lo = std::max(from - base, 0.0f), hi = std::min(to - base, len);
            for (const AnimationEvent& ev : events) {
                float t = ev.time - start;
                if (t >= lo && t < hi && !fire(ev)) return false;
            }
        }
        return true;
    }
    for (const AnimationEvent& ev : events) {
        float t = ev.time - start;
        if (t < 0.0f || t > len) continue;
        // An event exactly at the end needs its own test, as the half-open range would miss it
        // when a step stops there. With length 2, a step from 1.9 to 2 fires it, and the following
        // step does not because from is no longer below len.
        bool hit = t >= from && (t < len ? t < to : (from < len && to >= len));
        if (hit && !fire(ev)) return false;
    }
    return true;
}

AnimationState::ListenerId AnimationState::AddStartListener(TrackCallback callback) {
    // The three lists share one id counter, so RemoveListener can find a listener by id alone.
    startListeners_.push_back({nextListenerId_, false, std::move(callback)});
    return nextListenerId_++;
}

AnimationState::ListenerId AnimationState::AddCompleteListener(TrackCallback callback) {
    completeListeners_.push_back({nextListenerId_, false, std::move(callback)});
    return nextListenerId_++;
}

AnimationState::ListenerId AnimationState::AddEventListener(TrackEventCallback callback) {
    eventListeners_.push_back({nextListenerId_, false, std::move(callback)});
    return nextListenerId_++;
}

void AnimationState::RemoveListener(ListenerId id) {
    // Only marks, because erasing during a dispatch would shift elements under the running loop.
    // The dispatch loops skip marked listeners at once.
    auto mark = [&](auto& list) {
        for (auto& l : list)
            if (l.id == id) l.removed = true;
    };
    mark(startListeners_);
    mark(completeListeners_);
    mark(eventListeners_);
    listenersRemoved_ = true;
    CompactListeners();
}

void AnimationState::CompactListeners() {
    // While a callback is running this does nothing; the end of Update calls it again with the
    // depth back at zero.
    if (dispatchDepth_ > 0 || !listenersRemoved_) return;
    auto compact = [](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& l) { return l.removed; }),
                   list.end());
    };
    compact(startListeners_);
    compact(completeListeners_);
    compact(eventListeners_);
    listenersRemoved_ = false;
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Compares the data objects themselves, so a skeleton built from a separate copy with the same
    // name is refused. Pending resets then stay queued.
    if (skeleton.DataPtr().get() != data_.get()) {
        Log::Error("skeleton \"" + data_->name + "\": animation state applied to a skeleton of \"" +
                   skeleton.Data().name + "\"");
        return;
    }
    // Done before the tracks are posed, so a value that a running animation also keys is written
    // again straight afterwards.
    for (const Animation* a : pendingResets_) a->ResetKeyed(skeleton, 1.0f);
    pendingResets_.clear();
    // Ascending order lets higher tracks override lower ones where both key the same value.
    for (TrackEntry* e : tracks_) {
        if (!e) continue;
        if (e->mixFrom_) {
            float f = e->mixDuration > 0.0f ? std::min(e->mixTime_ / e->mixDuration, 1.0f) : 1.0f;
            // The old animation is applied in full, pulled towards the set-up pose by f, then the
            // new one is blended in by f. With set-up 0, old 40, new 80 and f = 0.25, the value
            // goes 40, 30, 42.5. A value the new animation does not key stays at 30 and reaches 0
            // as the fade ends.
            e->mixFrom_->Apply(
                skeleton, WrapTime(e->mixFromTime_, e->mixFromStart_, e->mixFromEnd_, e->mixFromLoop_), 1.0f);
            e->mixFrom_->ResetKeyed(skeleton, f);
            e->animation_->Apply(skeleton, e->AnimationTime(), f);
            // At f = 1 the reset above has already restored everything the old animation keyed,
            // attachments included, so no pending reset is needed.
            if (f >= 1.0f) e->mixFrom_ = nullptr;
        } else {
            e->animation_->Apply(skeleton, e->AnimationTime(), 1.0f);
        }
    }
}

}  // namespace engine
