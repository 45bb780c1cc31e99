/*
 * Plays the start balloon's animations and passes its bursting on to MenuManager, which slides the
 * camera to the map. Awake keeps the scale that IdleBalloon later restores.
 */
#include "game/menu/balloon_spine_controller.h"

#include "game/menu/balloon_touch_controller.h"
#include "game/menu/menu_manager.h"

void BalloonSpineController::OnSingletonAwake() {
    defaultScale_ = GetTransform().LocalScale();
}

void BalloonSpineController::Start() {
    skeletonAnimation_ =
        engine::Ref<engine::SkeletonAnimation>(Object().GetComponent<engine::SkeletonAnimation>());
    // Without a skeleton the animation state stays null; the methods below check for that, so the
    // menu still opens.
    if (!skeletonAnimation_) return;
    spineAnimationState_ = skeletonAnimation_->State();
    skeleton_ = skeletonAnimation_->GetSkeleton();
}

void BalloonSpineController::IdleBalloon() {
    if (spineAnimationState_) spineAnimationState_->SetAnimation(0, "splash_idle", true);
    GetTransform().SetLocalScale(defaultScale_);
}

void BalloonSpineController::PopBalloon() {
    if (spineAnimationState_) spineAnimationState_->SetAnimation(0, "menu_pop", false);
    // Called at once, so the camera starts moving while the balloon is still bursting.
    if (MenuManager* menu = MenuManager::Instance()) menu->StartClicked();
}

void BalloonSpineController::EnableBalloonTouch(bool b) {
    if (auto* touch = Object().GetComponent<BalloonTouchController>()) touch->SetEnabled(b);
}
