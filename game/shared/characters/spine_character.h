#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/skeletal/skeleton_animation.h"

namespace minigames::shared::spine_controllers {

// A random one of the animation names `names` (not empty).
const std::string& PickAnimation(const std::vector<std::string>& names);

// The skeleton's runtime skin "combinedSkin" (made on first use): every skin a character wears is
// collected in it. The skeleton (`spine.Valid()`) must be there for the next two.
engine::Skin& CombinedSkin(engine::SkeletonAnimation& spine);
// Adds the skeleton's skin `skinName` to "combinedSkin" (an unknown name adds nothing).
engine::Skin& AddToCombinedSkin(engine::SkeletonAnimation& spine, const std::string& skinName);
// The skeleton wears "combinedSkin", from its setup pose, shown at once.
void ShowCombinedSkin(engine::SkeletonAnimation& spine);

// The names of the skins put into "combinedSkin", in order, for the characters that tell what they
// wear. The names keep their storage when everything is taken off, so that dressing up again during
// play allocates nothing.
class WornSkins {
  public:
    // Room for `count` names, each of a usual skin name's length.
    void Reserve(std::size_t count);
    // Takes every skin off "combinedSkin".
    void TakeAllOff(engine::SkeletonAnimation& spine);
    // Adds the skeleton's skin `skinName` to "combinedSkin" and to the names.
    engine::Skin& Wear(engine::SkeletonAnimation& spine, const std::string& skinName);
    std::vector<std::string> Names() const {
        return {names_.begin(), names_.begin() + static_cast<std::ptrdiff_t>(count_)};
    }

    // The headless dump writes the names.
    friend void to_json(nlohmann::json& j, const WornSkins& worn);

  private:
    // The first count_ names are worn; the strings after them are kept for their storage.
    std::vector<std::string> names_;
    std::size_t count_ = 0;
};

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
    // Takes every skin off "combinedSkin", then wears only `skinName` (as AddSkin).
    void WearOnly(const std::string& skinName);
    void Subscribe();
    void ResetToSetupAndApply();
    engine::AnimationState* State() { return skeletonAnimation ? skeletonAnimation->State() : nullptr; }

    bool subscribed_ = false;

  private:
    engine::Callback<void()> introAnimationCallback_;
    std::string introAnimationName_;
    engine::Callback<void()> excitedAnimationCallback_;
    std::string excitedAnimationName_;
    engine::AnimationState::ListenerId listener_{};
};

}  // namespace minigames::shared::spine_controllers
