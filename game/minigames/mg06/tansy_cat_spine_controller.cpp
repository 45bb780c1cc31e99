/*
 * Dresses a skeleton from several skins and plays its idle and happy animations on track 0. Start
 * must find a valid skeleton first; otherwise the state and skeleton pointers stay null, and
 * AddSkin and SetExcited do nothing.
 */
#include "game/minigames/mg06/tansy_cat_spine_controller.h"

void TansyCatSpineController::Start() {
    skeletonAnimation = Object().GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAnimation || !skeletonAnimation->Valid()) return;
    spineAnimationState = skeletonAnimation->State();
    skeleton = skeletonAnimation->GetSkeleton();
    // Nothing waits for the cat's animations; the subscription is kept like every character's.
    listener_ = spineAnimationState->AddCompleteListener([](engine::TrackEntry&) {});
    subscribed_ = true;
    AddSkin("dress2");
    AddSkin("hat4");
    if (!idleAnimations.empty()) spineAnimationState->SetAnimation(0, idleAnimations.front(), true);
}

void TansyCatSpineController::OnDestroy() {
    // The listener lives in the animation state, so it is removed only while the skeleton
    // component is still alive.
    if (subscribed_ && skeletonAnimation && skeletonAnimation->Alive() && spineAnimationState)
        spineAnimationState->RemoveListener(listener_);
    subscribed_ = false;
}

void TansyCatSpineController::AddSkin(const std::string& skinName) {
    if (!skeletonAnimation || !skeleton) return;
    combinedSkin = &skeletonAnimation->OwnedSkin("combinedSkin");
    combinedSkin->AddSkin(skeleton->Data().FindSkin(skinName));
    skeleton->SetSkin(combinedSkin);
    // Slots keep their old attachments when the skin changes; resetting them brings in those of
    // the combined skin.
    skeleton->SetSlotsToSetupPose();
    skeletonAnimation->ApplyNow();
}

// The list must not be empty, as there would be no valid index; SetExcited checks both lists
// beforehand.
const std::string& TansyCatSpineController::Pick(const std::vector<std::string>& names) {
    int i = engine::Runtime::Current().Rng().Range(0, static_cast<int>(names.size()));
    return names[static_cast<std::size_t>(i)];
}

void TansyCatSpineController::SetExcited() {
    if (!spineAnimationState || happyAnimations.empty() || idleAnimations.empty()) return;
    spineAnimationState->SetAnimation(0, Pick(happyAnimations), false);
    spineAnimationState->AddAnimation(0, Pick(idleAnimations), true, 0.0f);
}
