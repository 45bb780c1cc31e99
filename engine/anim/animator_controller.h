#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_clip.h"

namespace engine {

// A state of an animator: a clip played at a speed, once (holding its last pose) or looping.
// A state without a clip is allowed (it animates nothing).
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimClip> clip;
    bool loop = false;
    float speed = 1.0f;
};

// A switch between states. It fires when its trigger is set (consuming it) and, when exitTime is
// given, once the current state's normalised time has reached it. A transition with neither a
// trigger nor an exit time never fires. Switches are instant (no blending).
struct AnimatorTransition {
    std::string from;  // "" = from any state
    std::string to;
    std::string trigger;               // "" = no trigger needed
    float exitTime = -1.0f;            // normalised time of the current state; < 0 = none
    bool canTransitionToSelf = false;  // any-state transitions only: may restart the target itself
};

// The states and transitions of an animator, shared by every animator that uses it.
struct AnimatorController {
    std::string defaultState;  // "" = the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // checked in order; the first that fires wins

    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimClip> clip, bool loop = false,
                                 float speed = 1.0f);
    AnimatorController& AddTransition(AnimatorTransition transition);
    int FindState(std::string_view name) const;  // -1 when absent
};

}  // namespace engine
