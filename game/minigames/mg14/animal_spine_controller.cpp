/*
 * Dresses the animal by merging skins into one runtime skin and plays its animations. Every skin
 * change passes through Ready, which finds the skeleton, then Wear, which merges and records the
 * name, then Apply, which shows the result. wornCount_ and the combined skin are cleared together,
 * so that Worn matches what is drawn.
 */
#include "game/minigames/mg14/animal_spine_controller.h"

#include <nlohmann/json.hpp>

namespace minigames::mg14 {

namespace {
constexpr std::size_t kWornRoom = 8;  // the dress and every piece of an outfit
}  // namespace

bool AnimalSpineController::Ready() {
    if (!skeletonAnimation) skeletonAnimation = Object().GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAnimation || !skeletonAnimation->Valid()) return false;
    skeleton = skeletonAnimation->GetSkeleton();
    return skeleton != nullptr;
}

void AnimalSpineController::Awake() {
    // Strings with room for any skin name, reused as the animal dresses up (no allocation in play).
    worn_.resize(kWornRoom);
    for (std::string& name : worn_) name.reserve(32);
    AddSkin(defaultSkin);
}

void AnimalSpineController::Start() {
    if (!Ready() || idleAnimations.empty()) return;
    if (engine::TrackEntry* idle = skeletonAnimation->State()->SetAnimation(0, Pick(idleAnimations), true)) {
        int k = engine::Runtime::Current().Rng().Range(0, 100);
        // k runs from 0 to 99, so k = 25 in a 2 second loop starts at 0.5 seconds and the animals
        // need not blink together.
        idle->trackTime = idle->animationEnd * static_cast<float>(k) * 0.01f;
    }
}

const std::string& AnimalSpineController::Pick(const std::vector<std::string>& names) {
    // The upper bound is exclusive, and the list must not be empty; callers check this first.
    int i = engine::Runtime::Current().Rng().Range(0, static_cast<int>(names.size()));
    return names[static_cast<std::size_t>(i)];
}

void AnimalSpineController::Apply() {
    skeleton->SetSkin(combinedSkin);
    // Slots keep their old attachments after a skin change until they return to the setup pose.
    skeleton->SetSlotsToSetupPose();
    skeletonAnimation->ApplyNow();
}

void AnimalSpineController::AddSkin(const std::string& skinName) {
    if (!Ready()) return;
    Wear(skinName);
    Apply();
}

void AnimalSpineController::AddSkins(const std::vector<std::string>& skins) {
    if (!Ready()) return;
    for (const std::string& name : skins) Wear(name);
    Apply();
}

void AnimalSpineController::Wear(const std::string& skinName) {
    if (!combinedSkin) combinedSkin = &skeletonAnimation->OwnedSkin("combinedSkin");
    combinedSkin->AddSkin(skeleton->Data().FindSkin(skinName));
    // After a reset the count is 0 while the strings remain, so names overwrite them from the
    // front; the list grows only once all are in use.
    if (wornCount_ < worn_.size())
        worn_[wornCount_].assign(skinName);
    else
        worn_.push_back(skinName);
    ++wornCount_;
}

void AnimalSpineController::ResetSkins() {
    if (!Ready()) return;
    combinedSkin = &skeletonAnimation->OwnedSkin("combinedSkin");
    combinedSkin->Clear();
    wornCount_ = 0;
    AddSkin(defaultSkin);
}

void AnimalSpineController::SetSkin(const std::string& skinName) {
    if (!Ready()) return;
    combinedSkin = &skeletonAnimation->OwnedSkin("combinedSkin");
    combinedSkin->Clear();
    wornCount_ = 0;
    AddSkin(skinName);
}

void AnimalSpineController::SetExcited() {
    if (happyAnimations.empty() || idleAnimations.empty()) return;
    const std::string& happy = Pick(happyAnimations);
    const std::string& idle = Pick(idleAnimations);
    StartSequence(ExcitedNextFrame(&happy, &idle));
}

engine::Sequence AnimalSpineController::ExcitedNextFrame(const std::string* happy, const std::string* idle) {
    co_await engine::NextFrame();
    // The skeleton is checked again because a frame has passed since the request.
    if (!Ready()) co_return;
    skeletonAnimation->State()->SetAnimation(0, *happy, false);
    skeletonAnimation->State()->AddAnimation(0, *idle, true, 0.0f);
}

void AnimalSpineController::Describe(nlohmann::json& fields) const {
    fields["wearing"] = Worn();
}

}  // namespace minigames::mg14
