/*
 * Covers and uncovers the screen as a sequence of animations and callbacks. A show queues its
 * callback until AnimationShowEnd; a hide keeps one callback until AnimationHideEnd, which then
 * deactivates the object. A hide requested during a show joins the show's queue and is issued
 * again from there.
 */
#include "game/screens/loading_panel_controller.h"

#include <nlohmann/json.hpp>

#include "game/screens/cover_animation.h"

CoverAnimation* LoadingPanelController::Animation() const {
    return Object().GetComponent<CoverAnimation>();
}

void LoadingPanelController::OnEnable() {
    showAnimationActive_ = false;
    showDoneEvents_.clear();
}

void LoadingPanelController::OnDisable() {
    engine::Runtime::Current().Input().SetBlocked(false);
}

void LoadingPanelController::ShowLoading(bool b, engine::Callback<void()> callback) {
    Object().SetActive(true);  // runs OnEnable at once when it was hidden
    // The game behind the cover takes no input until it is uncovering.
    engine::Runtime::Current().Input().SetBlocked(b || showAnimationActive_);
    if (b) {
        showDoneEvents_.push_back(std::move(callback));
        if (CoverAnimation* a = Animation()) a->Play("show");
        showAnimationActive_ = true;
        return;
    }
    // One slot, not a queue: a later hide request replaces this callback.
    hideDoneEvent_ = callback;
    if (showAnimationActive_) {
        // Uncover only once fully covered.
        engine::Ref<LoadingPanelController> self(this);
        showDoneEvents_.push_back([self, callback] {
            if (self) self->ShowLoading(false, callback);
        });
        return;
    }
    if (CoverAnimation* a = Animation()) a->Play("hide");
}

void LoadingPanelController::AnimationShowEnd() {
    showAnimationActive_ = false;
    // Moved out before running, because a callback may call ShowLoading and append to the member
    // list. The flag is already false, so a queued hide plays at once.
    auto events = std::move(showDoneEvents_);
    showDoneEvents_.clear();
    for (auto& e : events)
        if (e) e();
}

void LoadingPanelController::AnimationHideEnd() {
    auto done = std::move(hideDoneEvent_);
    hideDoneEvent_ = nullptr;
    if (done) done();
    Object().SetActive(false);
}

void LoadingPanelController::Describe(nlohmann::json& f) const {
    f["showAnimationActive"] = showAnimationActive_;
    f["pendingShowDoneEvents"] = showDoneEvents_.size();
}
