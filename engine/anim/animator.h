#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_module.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/track_binding.h"
#include "engine/core/component.h"

namespace engine {

// Plays the states of an AnimatorController on its object (one layer, no blending).
//
// Time: each frame (module slot 1) an active, enabled animator first checks its transitions (at
// most one fires), then advances the current state by deltaTime * speed * state speed, writes the
// pose, then fires the events the clock passed. A state that does not loop stops at its end and
// holds that pose. Events fire once each time the clock passes them, also when one step jumps
// past the end; an event exactly at 0 fires on the first step after the state starts at 0.
// Play and transitions only move the clock: they fire no events themselves.
//
// Triggers stay set until a transition uses them (also across activation), so a trigger given
// right after SetActive(true) is taken by the next frame. A disabled animator or one on an
// inactive object neither advances nor writes its pose. The state is kept across deactivation
// unless resetOnEnable is set.
class Animator : public Component, public AnimationTickable {
  public:
    float speed = 1.0f;
    bool resetOnEnable = false;  // each re-activation restarts the default state

    static int StringToHash(std::string_view name);

    // Sets the states and transitions; the default state starts at time 0.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    // Starts a state at a normalised time: 0 = from the start (restarts a state that is playing),
    // 1 = its end (the end pose for a state that does not loop). Only layer 0 exists. Unknown
    // states are reported and ignored.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    bool IsTriggerSet(int hash) const;

    // The callback run when an event of this name fires (one per name; replaces an earlier one).
    void SetEventHandler(const std::string& eventName, std::function<void()> handler);
    void RemoveEventHandler(const std::string& eventName);

    // "" when no state plays.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    bool HasState(std::string_view stateName) const;
    // Seconds into the current state (within the current loop) and that time over the clip length
    // (1 for a clip of length 0).
    float StateTime() const { return time_; }
    float NormalizedTime() const;

    // One step of the machine, as the animation module runs it each frame (does not check
    // the enabled flag or activity).
    void Advance(float deltaTime);
    // Writes the pose of the current state at its current time now, firing nothing.
    void Evaluate();

    void Describe(nlohmann::json& fields) const override;
    void AnimationTick(float deltaTime) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    struct Transition {
        int from = -1;  // -1 = any state
        int to = -1;
        bool hasTrigger = false;
        int trigger = 0;
        float exitTime = -1.0f;
        bool toSelf = false;
    };

    void EnterState(int index, float normalizedTime);
    bool CheckTransitions();
    float StateLength() const;
    void ApplyPose();
    void FireEvent(const std::string& name);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<int> stateHashes_;
    std::vector<Transition> transitions_;
    std::vector<int> triggers_;  // set and not yet used
    std::unordered_map<std::string, std::function<void()>> handlers_;
    TrackBinding binding_;
    int state_ = -1;
    float time_ = 0.0f;
    bool fromStart_ = false;  // the clock sits at 0 after a start: an event at 0 is still ahead
    bool bindingDirty_ = true;
    bool everEnabled_ = false;
    std::uint64_t serial_ = 0;  // changes whenever the clock is moved by a Play or a transition
};

}  // namespace engine
