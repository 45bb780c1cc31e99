/*
 * Plays a skeleton's happy animation once at the start, queues a looping idle behind it and
 * dresses it in a single named skin. Start calls Subscribe before its checks, so that step happens
 * even when an animation list is empty. Without a skeleton the setters do nothing and the bounds
 * come back as an empty rect.
 */
#include "game/minigames/mg13/spine_sky_friend_controller.h"

#include <nlohmann/json.hpp>

namespace minigames::mg13 {

using shared::spine_controllers::PickAnimation;

void SpineSkyFriendController::Start() {
    Subscribe();
    engine::AnimationState* s = State();
    if (!s || happyAnimations.empty() || idleAnimations.empty()) return;
    engine::TrackEntry* e = s->SetAnimation(0, happyAnimations.front(), false);
    s->AddAnimation(0, idleAnimations.front(), true, 0.0f);
    // The hop begins at a random time within its own length, so friends created together do not
    // move in step.
    if (e && randomizeStart_)
        e->trackTime = engine::Runtime::Current().Rng().Range(0.0f, e->AnimationDuration());
}

void SpineSkyFriendController::SetSkin(const std::string& skinName) {
    if (!skeletonAnimation || !skeleton) return;
    WearOnly(skinName);
    currentSkin_ = skinName;
}

engine::Rect SpineSkyFriendController::SkeletonBounds() const {
    return skeletonAnimation ? skeletonAnimation->SkeletonBounds() : engine::Rect{};
}

void SpineSkyFriendController::SetSortingOrder(int id) {
    if (skeletonAnimation) skeletonAnimation->sortingOrder = id;
}

void SpineSkyFriendController::SetExcited(engine::Callback<void()> callback) {
    // With either list empty the callback is dropped without being run.
    if (happyAnimations.empty() || idleAnimations.empty()) return;
    PlayHappy(PickAnimation(happyAnimations), idleAnimations.front(), std::move(callback));
}

void SpineSkyFriendController::Describe(nlohmann::json& fields) const {
    fields["skin"] = currentSkin_;
}

}  // namespace minigames::mg13
