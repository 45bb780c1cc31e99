#pragma once

#include "engine/skeletal/skeleton_animation.h"
#include "game/app/mono_singleton.h"

// The mascot cat of the start view: waves half a second after the scene opens, and reacts with
// "pop" when the balloon bursts.
class CatTansySpineController : public MonoSingleton<CatTansySpineController> {
  public:
    static constexpr float WaveDelay = 0.5f;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void Wave();
    void Pop();

  protected:
    void OnSingletonAwake() override;
    void Start() override;

  private:
    engine::Sequence WaveLater();
    engine::AnimationState* spineAnimationState_ = nullptr;
    engine::Skeleton* skeleton_ = nullptr;
    engine::SequenceHandle waveDelay_;
};
