/*
 * Runs a kid's idle, eating and cheering animations on track 0. InitSpine finds the skeleton and
 * adds a start listener, which plays a sound whenever a cheering animation begins. SetKidSkin
 * calls InitSpine itself, so it may come before Start, while OpenMouth and Eat do nothing until
 * the state is there.
 */
#include "game/shared/characters/spine_kid_controller.h"

#include "game/audio/audio_manager.h"
#include "game/shared/characters/spine_character.h"

namespace minigames::shared::spine_controllers {

void SpineKidController::PlayExcitedSound() {
    engine::Random& rng = engine::Runtime::Current().Rng();
    // The upper bound is exclusive, so the keys run from "kidExcited1" to "kidExcited3".
    std::string key = "kidExcited" + std::to_string(rng.Range(1, 4));
    float pitch = rng.Range(1.05f, 1.35f);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(key, false, pitch, false);
}

void SpineKidController::InitSpine() {
    if (initialised_) return;
    if (!skeletonAnimation) skeletonAnimation = Object().GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAnimation) return;
    // Set only once the component is found, so an earlier failed call can be repeated; after that
    // no second listener is added.
    initialised_ = true;
    spineAnimationState = skeletonAnimation->State();
    skeleton = skeletonAnimation->GetSkeleton();
    if (spineAnimationState)
        spineAnimationState->AddStartListener([this](engine::TrackEntry& e) { OnSpineAnimationStart(e); });
}

void SpineKidController::SetKidSkin(int id) {
    InitSpine();
    if (!skeleton || !spineAnimationState) return;
    skeleton->SetSkin("kid" + std::to_string(id));
    skeleton->SetSlotsToSetupPose();
    skeletonAnimation->ApplyNow();
    spineAnimationState->SetEmptyAnimation(0, 0.0f);
    engine::TrackEntry* idle = spineAnimationState->AddAnimation(0, "idle", true, 0.0f);
    // Starts the idle at 0 to 99 percent of its length, so kids don't move in step: a draw of 25
    // on a 2 s animation starts it at 0.5 s.
    if (idle)
        idle->trackTime =
            idle->animationEnd * static_cast<float>(engine::Runtime::Current().Rng().Range(0, 100)) / 100.0f;
}

void SpineKidController::OpenMouth() {
    if (spineAnimationState) spineAnimationState->SetAnimation(0, "open_mouth", true);
}

void SpineKidController::Eat() {
    if (!spineAnimationState) return;
    spineAnimationState->SetAnimation(0, "eating", false);
    // No sound is played here, as the start listener plays it when this queued animation begins.
    spineAnimationState->AddAnimation(0, PickAnimation(happyAnimations), false, 0.0f);
    spineAnimationState->AddAnimation(0, PickAnimation(idleAnimations), true, 0.0f);
}

void SpineKidController::OnSpineAnimationStart(engine::TrackEntry& entry) {
    const std::string& n = entry.AnimationName();
    // Matches by prefix, so a numbered variant of either name would count too.
    if (n.rfind("present_excited", 0) == 0 || n.rfind("confeti_jump", 0) == 0) PlayExcitedSound();
}

void SpineKidController::SetExcited() {
    // The cheer is picked now and copied into the timer's callback, while the idle after it is
    // picked when the timer fires.
    std::string happy = PickAnimation(happyAnimations);
    float delay = static_cast<float>(engine::Runtime::Current().Rng().Range(0, 25)) / 100.0f;
    excitedDelaTimeTrigger.Start(delay, [this, happy] {
        PlayExcitedSound();
        if (!spineAnimationState) return;
        spineAnimationState->SetAnimation(0, happy, false);
        spineAnimationState->AddAnimation(0, PickAnimation(idleAnimations), true, 0.0f);
    });
}

}  // namespace minigames::shared::spine_controllers
