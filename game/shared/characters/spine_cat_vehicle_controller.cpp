/*
 * Keeps a vehicle character's animation on track 0 in step with its engine sound. Start subscribes
 * and sets the default loop, SetDriving swaps animation and sound together, and happy or intro
 * animations report back through the base class callbacks.
 */
#include "game/shared/characters/spine_cat_vehicle_controller.h"

#include "game/audio/audio_manager.h"

using minigames::shared::spine_controllers::PickAnimation;

void SpineCatVehicleController::Start() {
    InitSpine();
    engine::AnimationState* s = State();
    if (!s) return;
    engine::TrackEntry* e = s->SetAnimation(0, DefaultAnimation, true);
    // A random point within the loop keeps several vehicles started together from moving in
    // unison.
    if (e && randomizeStart_)
        e->trackTime = engine::Runtime::Current().Rng().Range(0.0f, e->AnimationDuration());
}

void SpineCatVehicleController::OnDisable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->FadeOut("tractorRunning", 0.2f);
}

void SpineCatVehicleController::SetDriving(bool b, const std::string& forceDrivingAnimation) {
    engine::AnimationState* s = State();
    AudioManager* audio = AudioManager::Instance();
    if (b) {
        // State and audio are checked separately, so the sound still plays when there is no
        // skeleton to animate.
        if (s)
            s->SetAnimation(
                0, forceDrivingAnimation.empty() ? PickAnimation(drivingAnimations) : forceDrivingAnimation,
                true);
        if (audio) audio->Play("tractorRunning", true, 0.9f, true);
    } else {
        if (s) s->SetAnimation(0, DefaultAnimation, true);
        if (audio) audio->FadeOut("tractorRunning", 0.35f);
    }
}

void SpineCatVehicleController::SetExcited(engine::Callback<void()> callback) {
    PlayHappy(PickAnimation(itemInBackAnimations), DefaultAnimation, std::move(callback));
}

void SpineCatVehicleController::SetSkin(const std::string& skinName) {
    WearOnly(skinName);
}

void SpineCatVehicleController::ShowCarts(bool b) {
    if (Object().ChildCount() > 0) Object().Child(0)->SetActive(b);
}

void SpineCatVehicleController::DisableCarSlots() {
    if (!skeleton) return;
    // The skin changes in this class put the slots back to the setup pose, so call this after
    // them.
    for (const char* name :
         {"birthday_car_BG", "birthday_box", "birthday_car_FG", "birthday_wheel2", "birthday_wheel"})
        if (engine::Slot* slot = skeleton->FindSlot(name)) slot->color = {0, 0, 0, 0};
}

void SpineCatVehicleController::SetHatSkin() {
    if (!skeleton) return;
    // Clearing first keeps repeated calls from piling up skins. The skin is a member because the
    // skeleton is given its address. It is separate from "combinedSkin", so a later AddSkin shows
    // that one instead.
    bothSkins_.Clear();
    bothSkins_.AddSkin(skeleton->Data().FindSkin("hat6"));
    bothSkins_.AddSkin(skeleton->Data().FindSkin("tractor2"));
    skeleton->SetSkin(&bothSkins_);
    ResetToSetupAndApply();
}

void SpineCatVehicleController::IntroHatOnAnimation(engine::Callback<void()> callback) {
    SetIntro("hat", std::move(callback));
    if (engine::AnimationState* s = State()) s->SetAnimation(0, "hat", false);
    SetHatSkin();
}
