#pragma once

#include "engine/core/object.h"

namespace engine {
class Animator;
}

// Drives the top button's show/hide animation ("show_crosspromo_top", "hide_crosspromo_top").
class CrosspromoAnimatorComponent : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;

    static int ShowCrosspromoTop();
    static int HideCrosspromoTop();

    void SetShowTopTrigger();
    void SetHideTopTrigger();
    // Jumps to the end of the show or hide state.
    void SetVisibleTopInstant(bool visible);
};
