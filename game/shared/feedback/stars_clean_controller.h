#pragma once

#include "engine/anim/animator.h"
#include "game/shared/feedback/scene_effect.h"

// A sparkle ("cleanStars" state of the animator on the same object).
class StarsCleanController : public minigames::shared::SceneEffect<StarsCleanController> {
  public:
    void shine();
    void shinePos(float x, float y);
    void stopShine();
    // The "cleanStars" state for its animator: a sparkle that grows, turns and fades (1 s).
    static std::shared_ptr<const engine::AnimatorController> SparkleController();

  private:
    engine::Animator* Anim() { return Object().GetComponent<engine::Animator>(); }
};
