/*
 * Shows and hides the overlay's buttons and panels and routes their clicks, using the objects
 * BuildOverlay stores in its fields. Back and parents buttons go through ShowAnimatedButton, which
 * sets an animator trigger and starts ButtonDelay; that sequence finishes the change after a fixed
 * wait. Each of the two has its own sequence handle, so a new request cancels only its own
 * button's wait. Parents and promotion clicks must pass the child lock first, while home goes to
 * SceneChanger.
 */
#include "game/screens/ui_manager.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/platform/platform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/parents/child_lock_component.h"
#include "game/parents/crosspromo_panel_component.h"
#include "game/parents/parents_menu_component.h"
#include "game/screens/scene_changer.h"

namespace {

void SetInteractable(engine::SceneObject* button, bool on) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->interactable = on;
}

}  // namespace

int UiManager::TriggerIn() {
    // Hashed once and kept; the name must equal the trigger used by the controllers in the overlay
    // builder.
    static const int hash = engine::Animator::StringToHash("trigger_in");
    return hash;
}

int UiManager::TriggerOut() {
    static const int hash = engine::Animator::StringToHash("trigger_out");
    return hash;
}

void UiManager::OnSingletonAwake() {
    TriggerIn();
    TriggerOut();
}

void UiManager::Start() {
    // The panel is made in the same build as the overlay, so it is wired here, when both exist.
    if (crosspromoComponent && !subscribed_) {
        // The handler captures this manager, so the token is kept for OnDestroy to remove it.
        crosspromoToken_ = crosspromoComponent->CrosspromoClickedEvent.Add(
            [this](const std::string& url) { CrosspromoClicked(url); });
        subscribed_ = true;
    }
}

void UiManager::OnDestroy() {
    // The panel may already be gone when the manager is destroyed, hence the second check.
    if (subscribed_ && crosspromoComponent)
        crosspromoComponent->CrosspromoClickedEvent.Remove(crosspromoToken_);
    subscribed_ = false;
}

void UiManager::Update() {
    // The cover hides the whole game while a scene changes, these buttons included.
    if (overlayCanvas) {
        // The panel is active from the start of covering until its "hide" animation has ended, so
        // the buttons return only after the cover is fully gone.
        bool covered = loadingPanel && loadingPanel->Object().ActiveSelf();
        // Equal values mean the canvas is in the wrong state, enabled while covered or disabled
        // while not, so SetEnabled runs only on a change.
        if (overlayCanvas->Enabled() == covered) overlayCanvas->SetEnabled(!covered);
    }
    if (!engine::Runtime::Current().Input().BackKeyUp()) return;
    AndroidBackButtonPressed.Raise();
    // Checked after the event is raised: a listener that hides the home button also prevents this
    // jump to the menu.
    if (homeButton && homeButton->ActiveSelf()) HomeButtonClicked();
}

void UiManager::ShowHomeButton(bool b) {
    engine::SceneObject* button = homeButton.Get();
    if (!button) return;
    if (b) {
        if (!button->ActiveSelf()) button->SetActive(true);
        // The tween is stopped before the scale is set, otherwise it could overwrite the full size
        // on a later frame.
        engine::Tween::Kill(button);
        button->transform.SetLocalScale({1, 1, 1});
        SetInteractable(button, true);
    } else if (button->ActiveSelf()) {
        SetInteractable(button, false);
        engine::Tween::Kill(button);
        button->SetActive(false);
    }
}

engine::Sequence UiManager::ButtonDelay(engine::SceneObject* button, bool b,
                                        engine::Callback<void()> callback, engine::SequenceHandle* slot) {
    // The button may be destroyed during the wait, so it is held by a reference that can be tested
    // afterwards.
    engine::Ref<engine::SceneObject> target(button);
    co_await engine::Seconds(kButtonDelay);
    // Cleared before the callback, which may itself request this button again and store a new
    // handle in the same slot.
    slot->Reset();
    if (!target) co_return;
    SetInteractable(target.Get(), true);
    if (callback) callback();
    // Tested again because the callback may have destroyed the button. For a hide, this is the
    // step that deactivates it, once the animation has had its time.
    if (target) target->SetActive(b);
}

void UiManager::ShowAnimatedButton(engine::SceneObject* button, bool b, bool withAnimation,
                                   engine::Callback<void()> callback, engine::SequenceHandle& slot,
                                   const char* inState) {
    // A pending wait would still apply its old target: after a hide followed quickly by a show, it
    // would deactivate the button just shown. Its callback is dropped with it.
    StopSequence(slot);
    slot.Reset();
    if (!button) return;
    auto* animator = button->GetComponent<engine::Animator>();
    // Triggers wait until a transition takes them, also while the button is hidden: a request
    // drops the other one, so an old trigger never replays on a later showing.
    if (animator) {
        animator->ResetTrigger(TriggerIn());
        animator->ResetTrigger(TriggerOut());
    }
    if (withAnimation) {
        // Not pressable until ButtonDelay ends, whether it is appearing or leaving.
        SetInteractable(button, false);
        if (b) {
            button->SetActive(true);
            if (animator) animator->SetTrigger(TriggerIn());
        } else if (animator && button->ActiveSelf()) {
            animator->SetTrigger(TriggerOut());
        }
        // The sequence gets the slot's address so that it can clear it, which is why slots are
        // members of the manager and not locals.
        slot = StartSequence(ButtonDelay(button, b, std::move(callback), &slot));
        return;
    }
    button->SetActive(b);
    if (b) {
        // Starts the "in" state at its end, time 1 of 0 to 1, so the button stands at full size at
        // once.
        if (animator) animator->Play(inState, 0, 1.0f);
        SetInteractable(button, true);
    }
}

void UiManager::ShowBackButton(bool b, bool withAnimation, engine::Callback<void()> buttonShownCallback) {
    ShowAnimatedButton(menuBackButton.Get(), b, withAnimation, std::move(buttonShownCallback),
                       backButtonDelayCoroutine_, kBackButtonInState);
}

// Cancels the rest of a pending change too: its callback and final SetActive do not run.
void UiManager::StopBackButtonCoroutine() {
    StopSequence(backButtonDelayCoroutine_);
    backButtonDelayCoroutine_.Reset();
}

void UiManager::ShowParentsButton(bool b, bool withAnimation) {
    ShowAnimatedButton(menuParentsButton.Get(), b, withAnimation, {}, parentButtonDelayCoroutine_,
                       kParentsButtonInState);
}

// Without a panel the callback runs at once, so a scene change waiting for the cover still goes
// ahead.
void UiManager::ShowLoadingScreen(bool b, engine::Callback<void()> callback) {
    if (loadingPanel)
        loadingPanel->ShowLoading(b, std::move(callback));
    else if (callback)
        callback();
}

void UiManager::ShowChildLock(engine::Callback<void()> callbackDone) {
    // Without a lock the callback is not run, so what it guards stays closed.
    if (!childLockComponent) return;
    // Replaces the callback of an earlier request, so a completed challenge runs only the latest
    // one.
    childLockComponent->OnChallengeCompleted = std::move(callbackDone);
    childLockComponent->Object().SetActive(true);
}

void UiManager::ShowDearParentsMenu(bool b) {
    if (parentsMenuComponent) parentsMenuComponent->Object().SetActive(b);
}

bool UiManager::ParentsAreaOpen() const {
    return (childLockComponent && childLockComponent->Object().ActiveSelf()) ||
           (parentsMenuComponent && parentsMenuComponent->Object().ActiveSelf());
}

void UiManager::ShowCrossPromoTop(bool enable) {
    if (crosspromoComponent) crosspromoComponent->SetCrosspromoTopVisible(enable, false);
}

void UiManager::ShowCrossPromoBottom(bool) {}

void UiManager::CrossPromoTopIntractable(bool enable) {
    if (crosspromoComponent) crosspromoComponent->SetCrosspromoTopInteractable(enable);
}

void UiManager::MenuBackButtonClicked() {
    if (MenuBackButtonClickedEvent.Count() > 0) MenuBackButtonClickedEvent.Raise();
}

void UiManager::MenuParentsButtonClicked() {
    ShowChildLock([this] { ShowDearParentsMenu(true); });
}

void UiManager::HomeButtonClicked() {
    if (SceneChanger* changer = SceneChanger::Instance()) changer->GoToScene("Menu");
}

void UiManager::CrosspromoClicked(const std::string& url) {
    // The address is copied into the callback, because the event's argument may no longer exist
    // when the challenge is solved.
    ShowChildLock([url] {
        if (auto& links = engine::Platform::Get().links) links->OpenUrl(url);
    });
}

void UiManager::Describe(nlohmann::json& f) const {
    f["backButtonDelayPending"] = BackButtonDelayPending();
    f["parentsButtonDelayPending"] = ParentsButtonDelayPending();
}
