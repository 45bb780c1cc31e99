#pragma once

#include <string>
#include <vector>

#include "engine//skeletal/skeleton_animation.h"
#include "engine/core/object.h"
#include "game/app/time_trigger.h"

namespace minigames::shared::spine_controllers {

// A kid who opens the mouth, eats and cheers; each cheer starts with a "kidExcited" sound at a
// slightly raised pitch.
class SpineKidController : public engine::Component {
  public:
    static inline std::vector<std::string> idleAnimations{"idle", "idle2"};
    static inline std::vector<std::string> happyAnimations{"present_excited", "confeti_jump"};

    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::AnimationState* spineAnimationState = nullptr;
    engine::Skeleton* skeleton = nullptr;
    TimeTrigger excitedDelaTimeTrigger;

    void InitSpine();
    void SetKidSkin(int id);
    void OpenMouth();
    void Eat();
    void SetExcited();
    void OnSpineAnimationStart(engine::TrackEntry& entry);

  protected:
    void Start() override { InitSpine(); }
    void Update() override { excitedDelaTimeTrigger.Update(); }

  private:
    static void PlayExcitedSound();
    bool initialised_ = false;
};

}  // namespace minigames::shared::spine_controllers
