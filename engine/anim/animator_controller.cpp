/*
 * Builds a controller through chainable adders and finds states by name; the order of adding fixes
 * the indices that animators use.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimClip> clip,
                                                 bool loop, float speed) {
    states.push_back({std::move(name), std::move(clip), loop, speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

// Linear search; when names repeat, the state added first is found.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
