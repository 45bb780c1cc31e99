/*
 * Dresses one skeleton by merging named skins into a combined skin, and drives its idle and cheer
 * animations. Awake puts on the default skin and Start begins the idle loop. Wear merges a skin
 * without displaying it, so the adding methods finish with ShowCombinedSkin. Ready looks up the
 * animation component on first need and refreshes the skeleton pointer, and the methods that touch
 * the skeleton return early when it fails.
 */
#include "game/minigames/mg14/animal_spine_controller.h"

#include <nlohmann/json.hpp>

namespace minigames::mg14 {

using shared::spine_controllers::PickAnimation;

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
    // Names with room for any skin, reused as the animal dresses up (no allocation in play).
    worn_.Reserve(kWornRoom);
    AddSkin(defaultSkin);
}

void AnimalSpineController::Start() {
    if (!Ready() || idleAnimations.empty()) return;
    if (engine::TrackEntry* idle =
            skeletonAnimation->State()->SetAnimation(0, PickAnimation(idleAnimations), true)) {
        // The idle starts part of the way in, so two animals need not blink together; k = 25
        // starts it at a quarter of its length.
        int k = engine::Runtime::Current().Rng().Range(0, 100);
        idle->trackTime = idle->animationEnd * static_cast<float>(k) * 0.01f;
    }
}

void AnimalSpineController::AddSkin(const std::string& skinName) {
    if (!Ready()) return;
    Wear(skinName);
    shared::spine_controllers::ShowCombinedSkin(*skeletonAnimation);
}

void AnimalSpineController::AddSkins(const std::vector<std::string>& skins) {
    if (!Ready()) return;
    // All names are merged first and shown once at the end, not after each one.
    for (const std::string& name : skins) Wear(name);
    shared::spine_controllers::ShowCombinedSkin(*skeletonAnimation);
}

void AnimalSpineController::Wear(const std::string& skinName) {
    combinedSkin = &worn_.Wear(*skeletonAnimation, skinName);
}

void AnimalSpineController::ResetSkins() {
    SetSkin(defaultSkin);
}

void AnimalSpineController::SetSkin(const std::string& skinName) {
    if (!Ready()) return;
    // Emptying the worn list first makes this a replacement; AddSkin alone would keep the earlier
    // pieces.
    worn_.TakeAllOff(*skeletonAnimation);
    AddSkin(skinName);
}

void AnimalSpineController::SetExcited() {
    if (happyAnimations.empty() || idleAnimations.empty()) return;
    const std::string& happy = PickAnimation(happyAnimations);
    const std::string& idle = PickAnimation(idleAnimations);
    // Both names are drawn now and passed as pointers into the lists, so the lists must stay
    // unchanged until the sequence has used them.
    StartSequence(ExcitedNextFrame(&happy, &idle));
}

engine::Sequence AnimalSpineController::ExcitedNextFrame(const std::string* happy, const std::string* idle) {
    co_await engine::NextFrame();
    // Checked again because a frame has passed since the request.
    if (!Ready()) co_return;
    skeletonAnimation->State()->SetAnimation(0, *happy, false);
    skeletonAnimation->State()->AddAnimation(0, *idle, true, 0.0f);
}

void AnimalSpineController::Describe(nlohmann::json& fields) const {
    fields["wearing"] = Worn();
}

}  // namespace minigames::mg14
