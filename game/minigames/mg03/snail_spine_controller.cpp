/*
 * Drives one snail's skeleton on animation track 0: idle, cheer, then the drive off. Worn skins
 * gather in worn_ and are shown as one combined skin after each change. The timed parts run as
 * sequences, and drivingAway_ is the flag that keeps a waiting cheer from interrupting the drive.
 */
#include "game/minigames/mg03/snail_spine_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/shared/frame/minigame_frame.h"

namespace minigames::mg03 {

using shared::spine_controllers::PickAnimation;
using shared::spine_controllers::ShowCombinedSkin;

namespace {
// The body and four accessories make five, so eight leaves room to spare.
constexpr std::size_t kWornRoom = 8;  // the body and every kind of accessory
}  // namespace

// The component is looked up until found, while state_ and skeleton_ are refreshed on each call.
// Use them only after this returns true.
bool SnailSpineController::InitSpine() {
    if (!skeletonAnimation_) skeletonAnimation_ = Object().GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAnimation_ || !skeletonAnimation_->Valid()) return false;
    state_ = skeletonAnimation_->State();
    skeleton_ = skeletonAnimation_->GetSkeleton();
    return state_ && skeleton_;
}

engine::SkeletonAnimation* SnailSpineController::Spine() {
    InitSpine();
    return skeletonAnimation_;
}

void SnailSpineController::SetSnailColor(int id) {
    colorId_ = std::clamp(id, 0, kColorCount - 1);
    worn_.Reserve(kWornRoom);  // the accessories put on during play do not grow it
    if (!InitSpine()) return;
    worn_.TakeAllOff(*skeletonAnimation_);
    // Skin names count from 1: an id of 7 is clamped to 4 and wears "snail5".
    worn_.Wear(*skeletonAnimation_, "snail" + std::to_string(colorId_ + 1));
    ShowCombinedSkin(*skeletonAnimation_);
    state_->SetEmptyAnimation(0, 0.0f);
    if (idleAnimations.empty()) return;
    if (engine::TrackEntry* idle = state_->AddAnimation(0, idleAnimations.front(), true, 0.0f)) {
        int percent = engine::Runtime::Current().Rng().Range(0, 100);
        // Starts part-way in, so snails spawned together need not blink in step: 40 percent of a 2
        // s idle starts at 0.8 s.
        idle->trackTime = idle->animationEnd * static_cast<float>(percent) / 100.0f;
    }
}

void SnailSpineController::AddSkin(const std::string& skinName) {
    if (!InitSpine()) return;
    worn_.Wear(*skeletonAnimation_, skinName);
    ShowCombinedSkin(*skeletonAnimation_);
}

void SnailSpineController::SetExcited() {
    if (happyAnimations.empty()) return;
    const std::string& happy = PickAnimation(happyAnimations);
    int hundredths = engine::Runtime::Current().Rng().Range(0, 25);
    // A pointer is passed on, so happyAnimations must not change during the wait.
    StartSequence(ExcitedSequence(&happy, static_cast<float>(hundredths) / 100.0f));
}

engine::Sequence SnailSpineController::ExcitedSequence(const std::string* happy, float wait) {
    co_await engine::Seconds(wait);
    // Once the engine runs the snail keeps driving; a late cheer would stop it.
    if (drivingAway_ || !InitSpine()) co_return;
    state_->SetAnimation(0, *happy, false);
    if (!idleAnimations.empty()) state_->AddAnimation(0, PickAnimation(idleAnimations), true, 0.0f);
}

void SnailSpineController::DriveAway(float time) {
    if (drivingAway_) return;
    // Set before the sequence starts, so a second call does nothing and a cheer still waiting
    // gives up.
    drivingAway_ = true;
    StartSequence(DriveAwaySequence(time));
}

engine::Sequence SnailSpineController::DriveAwaySequence(float time) {
    if (InitSpine() && !happyAnimations.empty())
        state_->SetAnimation(0, PickAnimation(happyAnimations), false);
    co_await engine::Seconds(kDriveStartDelay);
    PlaySound("engineRunning");
    if (InitSpine()) state_->SetAnimation(0, "driving", true);
    // The snail may be gone when the drive ends, so the callback checks this reference first. With
    // a time of 3 s, the engine starts at 1 s, the drive ends at 4 s and the object is destroyed
    // at 6.5 s.
    engine::Ref<SnailSpineController> self(this);
    shared::frame::DriveOffTo(&Object(), kDriveTargetX, time, [self] {
        if (self) self->StartSequence(self->DestroyLater());
    });
}

engine::Sequence SnailSpineController::DestroyLater() {
    co_await engine::Seconds(kDestroyDelay);
    engine::Runtime::Current().Destroy(&Object());
}

void SnailSpineController::Describe(nlohmann::json& fields) const {
    fields["colorId"] = colorId_;
    fields["wearing"] = worn_;
    fields["drivingAway"] = drivingAway_;
}

}  // namespace minigames::mg03
