#pragma once

#include "engine/skeletal/skeleton_animation.h"
#include "game/app/mono_singleton.h"

// The start balloon's animations: floating ("splash_idle") and bursting ("menu_pop"), after which
// the map opens.
class BalloonSpineController : public MonoSingleton<BalloonSpineController> {
  public:
    void IdleBalloon();
    void PopBalloon();
    void EnableBalloonTouch(bool b);

    engine::Vec3 DefaultScale() const { return defaultScale_; }

  protected:
    void OnSingletonAwake() override;
    void Start() override;

  private:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation_;
    engine::AnimationState* spineAnimationState_ = nullptr;
    engine::Skeleton* skeleton_ = nullptr;
    engine::Vec3 defaultScale_{1, 1, 1};
};
