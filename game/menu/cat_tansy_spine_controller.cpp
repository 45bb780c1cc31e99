/*
 * Drives the cat's animations on track 0. Start schedules a delayed wave, and Pop cancels it if it
 * is still waiting, then plays its own reaction. Both end in a looping idle.
 */
#include "game/menu/cat_tansy_spine_controller.h"

void CatTansySpineController::OnSingletonAwake() {
    if (!skeletonAnimation)
        skeletonAnimation =
            engine::Ref<engine::SkeletonAnimation>(Object().GetComponent<engine::SkeletonAnimation>());
    if (!skeletonAnimation) return;
    spineAnimationState_ = skeletonAnimation->State();
    skeleton_ = skeletonAnimation->GetSkeleton();
}

void CatTansySpineController::Start() {
    waveDelay_ = StartSequence(WaveLater());
}

engine::Sequence CatTansySpineController::WaveLater() {
    co_await engine::Seconds(WaveDelay);
    // The delay is over, so the handle must no longer stand for a running sequence.
    waveDelay_.Reset();
    Wave();
}

void CatTansySpineController::Wave() {
    if (!spineAnimationState_) return;
    // SetAnimation replaces what is playing and AddAnimation queues behind it; only the last idle
    // loops.
    spineAnimationState_->SetAnimation(0, "wave", false);
    spineAnimationState_->AddAnimation(0, "idle", false, 0);
    spineAnimationState_->AddAnimation(0, "animation", false, 0);
    spineAnimationState_->AddAnimation(0, "idle", true, 0);
}

void CatTansySpineController::Pop() {
    StopAllSequences();  // a wave that has not started yet will not start
    waveDelay_.Reset();
    if (!spineAnimationState_) return;
    spineAnimationState_->SetAnimation(0, "pop", false);
    spineAnimationState_->AddAnimation(0, "idle", true, 0);
}
