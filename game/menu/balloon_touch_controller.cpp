/*
 * Turns pointer input into growing and popping the balloon. Update reads one pointer per frame,
 * Handle keeps insideBalloon_ up to date from it, and the scale is then set from that flag. A lift
 * inside hands over to BalloonSpineController and disables this component; enabling it again
 * starts from a clean state.
 */
#include "game/menu/balloon_touch_controller.h"

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/audio/audio_manager.h"
#include "game/menu/balloon_spine_controller.h"

void BalloonTouchController::Awake() {
    defaultScale_ = GetTransform().LocalScale();
}

void BalloonTouchController::Start() {
    mobile_ = engine::Runtime::Current().Input().IsMobilePlatform();
}

// A press remembered from before the component was disabled must not count, so flag, reader and
// scale all start afresh.
void BalloonTouchController::OnEnable() {
    insideBalloon_ = false;
    pointer_.Reset();
    GetTransform().SetLocalScale(defaultScale_);
}

void BalloonTouchController::Update() {
    WorldPointer p;
    if (pointer_.Read(engine::EventSystem::Current(), !mobile_, p)) {
        if (p.onInterface) return;
        Handle(p);
        if (!IsActiveAndEnabled()) return;  // popped: the balloon's own animation takes over
    }
    GetTransform().SetLocalScale(insideBalloon_ ? defaultScale_ * TouchedScale : defaultScale_);
}

void BalloonTouchController::Handle(const WorldPointer& p) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    if (p.phase == engine::TouchPhase::Began || p.phase == engine::TouchPhase::Moved) {
        // The balloon must itself be the object hit: another collider returned for this point
        // counts as outside.
        insideBalloon_ = ColliderObjectUnder(*camera, p.screen) == &Object();
    } else if (p.phase == engine::TouchPhase::Ended && insideBalloon_) {
        // The lift position is not tested again; the flag from the last began or moved phase
        // decides.
        if (AudioManager* audio = AudioManager::Instance()) audio->Play("ballonClick");
        if (auto* balloon = Object().GetComponent<BalloonSpineController>()) balloon->PopBalloon();
        SetEnabled(false);
        insideBalloon_ = false;
    } else if (p.phase == engine::TouchPhase::Canceled) {
        insideBalloon_ = false;  // the system took the finger away: no pop, and no balloon left grown
    }
}

void BalloonTouchController::Describe(nlohmann::json& f) const {
    f["insideBalloon"] = insideBalloon_;
}
