/*
 * Gives the characters their skeleton lookup, skins and one-shot animations with callbacks.
 * PlayHappy and SetIntro store a name and a callback, and the completion listener runs the
 * callback when an animation of that name ends. Subscribe must therefore have succeeded before a
 * callback can run.
 */
#include "game/shared/characters/spine_character.h"

namespace minigames::shared::spine_controllers {

void SpineCharacter::Awake() {
    if (!skeletonAnimation) skeletonAnimation = Object().GetComponent<engine::SkeletonAnimation>();
    if (skeletonAnimation) skeleton = skeletonAnimation->GetSkeleton();
}

void SpineCharacter::OnDestroy() {
    // The listener captures this object, so it must be removed from an animation state that may
    // live on; Alive guards against the skeleton component having gone first.
    if (subscribed_ && skeletonAnimation && skeletonAnimation->Alive())
        if (engine::AnimationState* s = State()) s->RemoveListener(listener_);
    subscribed_ = false;
}

void SpineCharacter::Subscribe() {
    engine::AnimationState* s = State();
    // Without a state nothing is recorded, so a later call can try again; once subscribed, further
    // calls add no second listener.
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
    engine::Skin& combined = skeletonAnimation->OwnedSkin("combinedSkin");
    combinedSkinMade_ = true;
    combined.AddSkin(skeleton->Data().FindSkin(skinName));
    skeleton->SetSkin(&combined);
    ResetToSetupAndApply();
}

const std::string& SpineCharacter::Pick(const std::vector<std::string>& names) {
    // The upper bound is exclusive: five names give an index from 0 to 4. The list must not be
    // empty.
    int i = engine::Runtime::Current().Rng().Range(0, static_cast<int>(names.size()));
    return names[static_cast<std::size_t>(i)];
}

void SpineCharacter::PlayHappy(const std::string& happy, const std::string& then,
                               engine::Callback<void()> callback) {
    excitedAnimationName_ = happy;
    if (engine::AnimationState* s = State()) {
        s->SetAnimation(0, happy, false);
        s->AddAnimation(0, then, true, 0.0f);
    }
    // An empty callback leaves an earlier pending one in place, which then runs when the new happy
    // animation ends.
    if (callback) excitedAnimationCallback_ = std::move(callback);
}

void SpineCharacter::SetIntro(const std::string& name, engine::Callback<void()> callback) {
    introAnimationCallback_ = std::move(callback);
    introAnimationName_ = name;
}

void SpineCharacter::OnSpineAnimationComplete(engine::TrackEntry& entry) {
    const std::string& name = entry.AnimationName();
    if (name == introAnimationName_ && introAnimationCallback_) {
        // The callback is moved out and the fields are cleared before the call, so it runs once
        // and may itself set a new intro without having it wiped afterwards.
        auto cb = std::move(introAnimationCallback_);
        introAnimationCallback_ = nullptr;
        introAnimationName_.clear();
        cb();
    }
    // Only the stored name counts: after "happy1" is queued with "idle_blink", the end of "happy1"
    // runs the callback and the idle loop's completions pass by.
    if (name == excitedAnimationName_ && excitedAnimationCallback_) {
        auto cb = std::move(excitedAnimationCallback_);
        excitedAnimationCallback_ = nullptr;
        excitedAnimationName_.clear();
        cb();
    }
}

}  // namespace minigames::shared::spine_controllers
