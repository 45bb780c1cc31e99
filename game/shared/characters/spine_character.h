#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/skeletal/skeleton_animation.h"

namespace minigames::shared::spine_controllers {

// What the bee, bunny and driving cat share: a skeleton on the same object, the runtime skin
// "combinedSkin", and the callbacks that wait for a named animation to complete (an intro one and
// a happy one, each run once and then forgotten).
class SpineCharacter : public engine::Component {
  public:
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::Skeleton* skeleton = nullptr;

    // Adds the asset's skin `skinName` to "combinedSkin" (made on first use), shows it at once.
    void AddSkin(const std::string& skinName);
    // Intro callback first, then the happy one, each when its remembered animation completes.
    void OnSpineAnimationComplete(engine::TrackEntry& entry);

    const std::string& ExcitedAnimationName() const { return excitedAnimationName_; }
    bool ExcitedCallbackWaiting() const { return static_cast<bool>(excitedAnimationCallback_); }

  protected:
    void Awake() override;
    void OnDestroy() override;

    // Sets `happy` once, queues `then` looping, remembers the happy name and a non-null callback.
    void PlayHappy(const std::string& happy, const std::string& then, engine::Callback<void()> callback);
    void SetIntro(const std::string& name, engine::Callback<void()> callback);
    void Subscribe();
    void ResetToSetupAndApply();
    engine::AnimationState* State() { return skeletonAnimation ? skeletonAnimation->State() : nullptr; }
    const std::string& Pick(const std::vector<std::string>& names);

    bool combinedSkinMade_ = false;
    bool subscribed_ = false;

  private:
    engine::Callback<void()> introAnimationCallback_;
    std::string introAnimationName_;
    engine::Callback<void()> excitedAnimationCallback_;
    std::string excitedAnimationName_;
    engine::AnimationState::ListenerId listener_{};
};

}  // namespace minigames::shared::spine_controllers
