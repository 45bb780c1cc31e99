/*
 * Runs a one-layer state machine over the clips of a shared controller. SetController turns the
 * state names in transitions into indices, so the per-frame work compares integers. AnimationTick
 * leads to Advance, which checks transitions, moves the clock, writes the pose through binding_
 * and then fires events. Play, transitions and default starts all go through EnterState, which
 * marks the binding stale and bumps serial_; Advance compares serial_ to notice that an event
 * handler moved the clock. The module holds a plain pointer to the animator, so the Add in Awake
 * must be matched by the Remove in OnDestroy.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/time_window.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// Gives CurrentStateName something lasting to return by reference when no state plays.
const std::string kNoState;
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, 32 bits.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and flip
        // the upper 24 bits too, giving platform-dependent hashes.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Triggers and event handlers survive a change of controller. A null controller leaves state_ at
// -1, which turns Advance and ApplyPose into no-ops.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    stateHashes_.clear();
    transitions_.clear();
    state_ = -1;
    if (!controller_) return;
    // Kept parallel to the controller's states, so a position found here is also the state index.
    for (const AnimatorState& s : controller_->states) stateHashes_.push_back(StringToHash(s.name));
    for (const AnimatorTransition& t : controller_->transitions) {
        Transition c;
        // An unknown source also yields -1, the same as "any state". The check below therefore
        // looks at the text of t.from as well, or a misspelt source would fire from everywhere.
        c.from = t.from.empty() ? -1 : controller_->FindState(t.from);
        c.to = controller_->FindState(t.to);
        c.hasTrigger = !t.trigger.empty();
        c.trigger = c.hasTrigger ? StringToHash(t.trigger) : 0;
        c.exitTime = t.exitTime;
        c.toSelf = t.canTransitionToSelf;
        if (c.to < 0 || (!t.from.empty() && c.from < 0)) {
            Log::Warning("Animator: transition '" + t.from + "' -> '" + t.to + "' names an unknown state");
            continue;
        }
        // With neither condition such an entry would pass the trigger and exit-time tests in
        // CheckTransitions and fire whenever its source matched.
        if (!c.hasTrigger && c.exitTime < 0.0f) {
            Log::Warning("Animator: transition '" + t.from + "' -> '" + t.to +
                         "' has no trigger and no exit time");
            continue;
        }
        transitions_.push_back(c);
    }
    triggers_.reserve(8);
    // Every state binds into the same storage: room for the largest, so a state change never grows it.
    std::size_t mostTracks = 0;
    for (const AnimatorState& s : controller_->states)
        if (s.clip) mostTracks = std::max(mostTracks, s.clip->tracks.size());
    binding_.Reserve(mostTracks);
    int first = controller_->defaultState.empty() ? 0 : controller_->FindState(controller_->defaultState);
    // Covers both an unknown default name (-1) and an empty state list (index 0 with size 0); no
    // state plays then.
    if (first >= 0 && first < static_cast<int>(controller_->states.size())) EnterState(first, 0.0f);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator on '" + Object().Name() + "': no state '" + std::string(stateName) + "'");
        return;
    }
    if (layer != 0)
        Log::Warning("Animator: only layer 0 exists; playing '" + std::string(stateName) + "' there");
    EnterState(index, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    // If two names share a hash, the state added first is played.
    auto it = std::find(stateHashes_.begin(), stateHashes_.end(), stateHash);
    if (it == stateHashes_.end()) {
        Log::Warning("Animator on '" + Object().Name() + "': no state with hash " +
                     std::to_string(stateHash));
        return;
    }
    if (layer != 0) Log::Warning("Animator: only layer 0 exists");
    EnterState(static_cast<int>(it - stateHashes_.begin()), normalizedTime);
}

void Animator::SetTrigger(int hash) {
    // Each hash is stored once, so setting a trigger twice before it is used still gives a single
    // transition.
    if (!IsTriggerSet(hash)) triggers_.push_back(hash);
}

void Animator::ResetTrigger(int hash) {
    std::erase(triggers_, hash);
}

bool Animator::IsTriggerSet(int hash) const {
    return std::find(triggers_.begin(), triggers_.end(), hash) != triggers_.end();
}

void Animator::SetEventHandler(const std::string& eventName, std::function<void()> handler) {
    handlers_[eventName] = std::move(handler);
}

void Animator::RemoveEventHandler(const std::string& eventName) {
    handlers_.erase(eventName);
}

// The reference points into the controller, so copy the string if it must outlive a SetController
// call.
const std::string& Animator::CurrentStateName() const {
    return state_ >= 0 ? controller_->states[state_].name : kNoState;
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName) >= 0;
}

// A state without a clip counts as length 0. NormalizedTime is then 1, so an exit time of up to 1
// is met at once.
float Animator::StateLength() const {
    if (state_ < 0) return 0.0f;
    const auto& clip = controller_->states[state_].clip;
    return clip ? std::max(clip->duration, 0.0f) : 0.0f;
}

float Animator::NormalizedTime() const {
    if (state_ < 0) return 0.0f;
    float len = StateLength();
    return len > 0.0f ? time_ / len : 1.0f;
}

// With a 2 s clip, a normalised time of 1.25 gives t = 2.5: a looping state starts at 0.5, one
// that does not loop is held at 2. Negative values start at 0. No pose is written here; that waits
// for the next Advance or Evaluate.
void Animator::EnterState(int index, float normalizedTime) {
    state_ = index;
    float len = StateLength();
    float t = std::max(normalizedTime, 0.0f) * len;
    if (controller_->states[index].loop && len > 0.0f)
        t = std::fmod(t, len);
    else
        t = std::min(t, len);
    time_ = t;
    // Uses the requested time, not the wrapped clock: a loop entered at 1 also lands on 0, but its
    // events at 0 count as already passed.
    fromStart_ = normalizedTime <= 0.0f;
    bindingDirty_ = true;
    ++serial_;
}

bool Animator::CheckTransitions() {
    for (const Transition& t : transitions_) {
        // A named source must be the current state. An any-state entry is skipped while its target
        // is already playing, unless it may restart itself; otherwise one with only an exit time
        // could keep restarting its target.
        if (t.from >= 0 ? t.from != state_ : (t.to == state_ && !t.toSelf)) continue;
        if (t.hasTrigger && !IsTriggerSet(t.trigger)) continue;
        if (t.exitTime >= 0.0f && NormalizedTime() < t.exitTime) continue;
        // Consumed only after the exit time has passed too. A trigger set at 0.3 for an exit time
        // of 0.8 stays set and fires on the first check at or beyond 0.8.
        if (t.hasTrigger) ResetTrigger(t.trigger);
        EnterState(t.to, 0.0f);
        return true;
    }
    return false;
}

void Animator::ApplyPose() {
    if (state_ < 0) return;
    const auto& clip = controller_->states[state_].clip;
    if (!clip) return;
    // Tracks are bound once per state entry, on the first pose written after it, and reused on
    // later frames.
    if (bindingDirty_) {
        binding_.Bind(Object(), clip->tracks);
        bindingDirty_ = false;
    }
    binding_.Apply(time_);
}

void Animator::Evaluate() {
    ApplyPose();
}

void Animator::FireEvent(const std::string& name) {
    auto it = handlers_.find(name);
    if (it != handlers_.end() && it->second) it->second();
}

void Animator::Advance(float deltaTime) {
    if (state_ < 0) return;
    // Runs before the clock moves, so exit times are judged on the previous frame's time and a
    // newly entered state already receives this frame's step.
    CheckTransitions();
    // Handlers may replace the controller: keep this one alive while its clip is read.
    std::shared_ptr<const AnimatorController> keep = controller_;
    const AnimatorState& s = controller_->states[state_];
    float len = StateLength();
    float step = deltaTime * speed * s.speed;
    float from = time_;
    float to = from + std::max(step, 0.0f);
    bool loop = s.loop && len > 0.0f;
    // Backward steps stop at 0 even in a looping state, and fire no events.
    if (step < 0.0f)
        time_ = std::max(from + step, 0.0f);
    else
        time_ = loop ? std::fmod(to, len) : std::min(to, len);
    // A loop keeps the unwrapped end: from 0.9 with a step of 0.3 in a 1 s clip, time_ becomes 0.2
    // but the window runs to 1.2, so events near the end and just after the restart both fire.
    // Otherwise the window ends where the clock stopped.
    if (!loop) to = time_;
    bool includeFrom = fromStart_;
    // Cleared before any handler runs, because a handler that calls Play may set it again for the
    // new state.
    fromStart_ = false;
    ApplyPose();
    if (step < 0.0f || !s.clip || s.clip->events.empty()) return;

    // Handlers may play another state, disable or destroy this animator: stop when they did.
    Liveness alive = LivenessFlag();
    std::uint64_t serial = serial_;
    ForEachPassed(s.clip->events, from, to, includeFrom, loop ? len : 0.0f, [&](const AnimEvent& e) {
        FireEvent(e.name);
        // The liveness test must come first: serial_ belongs to this animator and cannot be read
        // once it is destroyed.
        return *alive && serial_ == serial;
    });
}

void Animator::AnimationTick(float deltaTime) {
    if (IsActiveAndEnabled()) Advance(deltaTime);
}

void Animator::Awake() {
    AnimationModule::Get().Add(this);
}

void Animator::OnEnable() {
    // The first activation is left out, so a state chosen by Play before it is not overwritten by
    // the default one.
    if (everEnabled_ && resetOnEnable && controller_) {
        int first = controller_->defaultState.empty() ? 0 : controller_->FindState(controller_->defaultState);
        if (first >= 0 && first < static_cast<int>(controller_->states.size())) EnterState(first, 0.0f);
    }
    everEnabled_ = true;
}

void Animator::OnDestroy() {
    AnimationModule::Get().Remove(this);
}

void Animator::Describe(nlohmann::json& f) const {
    f["state"] = CurrentStateName();
    f["normalizedTime"] = NormalizedTime();
    f["speed"] = speed;
}

}  // namespace engine
