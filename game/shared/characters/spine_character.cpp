/*
 * Collects skins in one runtime skin and turns animation completions into one-shot callbacks.
 * Awake fills the pointers the other methods rely on. PlayHappy and SetIntro store a name and a
 * callback, and Subscribe routes completions to OnSpineAnimationComplete, which compares names;
 * until Subscribe has found a state, no callback runs.
 */
#include "game/shared/characters/spine_character.h"

#include <nlohmann/json.hpp>

namespace minigames::shared::spine_controllers {

namespace {
constexpr std::size_t kSkinNameRoom = 32;
}  // namespace

// The result refers into `names`, so it is valid only while that list lives unchanged. With two
// names the draw is Range(0, 2), giving index 0 or 1.
const std::string& PickAnimation(const std::vector<std::string>& names) {
    int i = engine::Runtime::Current().Rng().Range(0, static_cast<int>(names.size()));
    return names[static_cast<std::size_t>(i)];
}

engine::Skin& CombinedSkin(engine::SkeletonAnimation& spine) {
    return spine.OwnedSkin("combinedSkin");
}

engine::Skin& AddToCombinedSkin(engine::SkeletonAnimation& spine, const std::string& skinName) {
    engine::Skin& combined = CombinedSkin(spine);
    combined.AddSkin(spine.GetSkeleton()->Data().FindSkin(skinName));
    return combined;
}

void ShowCombinedSkin(engine::SkeletonAnimation& spine) {
    engine::Skeleton* skeleton = spine.GetSkeleton();
    skeleton->SetSkin(&CombinedSkin(spine));
    // The skin must be set before this reset, so that the slots take their attachments from the
    // new skin.
    skeleton->SetSlotsToSetupPose();
    spine.ApplyNow();
}

void WornSkins::Reserve(std::size_t count) {
    // Only ever grows the list and leaves count_ alone, so names already worn stay worn.
    if (names_.size() >= count) return;
    names_.resize(count);
    for (std::string& name : names_) name.reserve(kSkinNameRoom);
}

void WornSkins::TakeAllOff(engine::SkeletonAnimation& spine) {
    CombinedSkin(spine).Clear();
    count_ = 0;
}

engine::Skin& WornSkins::Wear(engine::SkeletonAnimation& spine, const std::string& skinName) {
    engine::Skin& combined = AddToCombinedSkin(spine, skinName);
    // Reuses a kept string if there is one: after two skins are worn and taken off, size is 2 and
    // count_ is 0, so the next name goes into index 0. A name the skeleton doesn't know is
    // recorded too.
    if (count_ < names_.size())
        names_[count_].assign(skinName);
    else
        names_.push_back(skinName);
    ++count_;
    return combined;
}

void to_json(nlohmann::json& j, const WornSkins& worn) {
    j = worn.Names();
}

void SpineCharacter::Awake() {
    if (!skeletonAnimation) skeletonAnimation = Object().GetComponent<engine::SkeletonAnimation>();
    if (skeletonAnimation) skeleton = skeletonAnimation->GetSkeleton();
}

void SpineCharacter::OnDestroy() {
    // The listener captures `this`, so it must go before this component does; the animation
    // component may already be destroyed, hence the Alive check.
    if (subscribed_ && skeletonAnimation && skeletonAnimation->Alive())
        if (engine::AnimationState* s = State()) s->RemoveListener(listener_);
    subscribed_ = false;
}

void SpineCharacter::Subscribe() {
    engine::AnimationState* s = State();
    // Repeated calls add no second listener, and a call without a state can be tried again later.
    if (subscribed_ || !s) return;
    listener_ = s->AddCompleteListener([this](engine::TrackEntry& e) { OnSpineAnimationComplete(e); });
    subscribed_ = true;
}

void SpineCharacter::ResetToSetupAndApply() {
    skeleton->SetSlotsToSetupPose();
    skeletonAnimation->ApplyNow();
}

void SpineCharacter::AddSkin(const std::string& skinName) {
    if (!skeletonAnimation || !skeleton) return;
    AddToCombinedSkin(*skeletonAnimation, skinName);
    ShowCombinedSkin(*skeletonAnimation);
}

void SpineCharacter::WearOnly(const std::string& skinName) {
    if (!skeletonAnimation || !skeleton) return;
    CombinedSkin(*skeletonAnimation).Clear();
    AddSkin(skinName);
}

void SpineCharacter::PlayHappy(const std::string& happy, const std::string& then,
                               engine::Callback<void()> callback) {
    excitedAnimationName_ = happy;
    if (engine::AnimationState* s = State()) {
        s->SetAnimation(0, happy, false);
        s->AddAnimation(0, then, true, 0.0f);
    }
    // A null callback leaves an earlier one waiting, and that one now runs when the new `happy`
    // completes.
    if (callback) excitedAnimationCallback_ = std::move(callback);
}

void SpineCharacter::SetIntro(const std::string& name, engine::Callback<void()> callback) {
    introAnimationCallback_ = std::move(callback);
    introAnimationName_ = name;
}

void SpineCharacter::OnSpineAnimationComplete(engine::TrackEntry& entry) {
    const std::string& name = entry.AnimationName();
    if (name == introAnimationName_ && introAnimationCallback_) {
        // Moved out and cleared before the call, so that the callback can itself set a new intro
        // without having it wiped afterwards.
        auto cb = std::move(introAnimationCallback_);
        introAnimationCallback_ = nullptr;
        introAnimationName_.clear();
        cb();
    }
    if (name == excitedAnimationName_ && excitedAnimationCallback_) {
        auto cb = std::move(excitedAnimationCallback_);
        excitedAnimationCallback_ = nullptr;
        excitedAnimationName_.clear();
        cb();
    }
}

}  // namespace minigames::shared::spine_controllers
