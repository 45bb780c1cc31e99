#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/skeletal/skeleton_animation.h"

// The decorative cat of the cooking shop: dressed with a hat and a dress, idling with a blink.
class TansyCatSpineController : public engine::Component {
  public:
    std::vector<std::string> idleAnimations{"idle_blink"};
    std::vector<std::string> happyAnimations{"happy1", "happy2", "happy3", "happy4", "happy5"};

    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::AnimationState* spineAnimationState = nullptr;
    engine::Skeleton* skeleton = nullptr;
    engine::Skin* combinedSkin = nullptr;

    // A random happy animation once, then a random idle looping.
    void SetExcited();
    void AddSkin(const std::string& skinName);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::AnimationState::ListenerId listener_{};
    bool subscribed_ = false;
};
