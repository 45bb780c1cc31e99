#pragma once

#include <functional>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "game/app/mono_singleton.h"
#include "game/screens/loading_panel_controller.h"

class ChildLockComponent;
class CrosspromoPanelComponent;
class ParentsMenuComponent;
namespace engine {
class Animator;
class Button;
class Canvas;
}  // namespace engine

// The long-lived overlay drawn over every scene: the map's back and parents buttons, the home
// button of the minigames, the loading cover, the child lock, the parents menu and the
// cross-promotion button. Scenes only call these operations; every adult action goes through the
// child lock. The back key works as the home button.
class UiManager : public MonoSingleton<UiManager> {
  public:
    // Seconds an animated button stays non-interactable after its trigger.
    static constexpr float kButtonDelay = 1.0f;
    // End states of the "trigger_in" animations: jumped to when a button is shown at once.
    static constexpr const char* kBackButtonInState = "Parents_button_in";
    static constexpr const char* kParentsButtonInState = "button_in";

    // Animation-parameter identifiers of "trigger_in" and "trigger_out".
    static int TriggerIn();
    static int TriggerOut();

    // Raised by MenuBackButtonClicked (the map subscribes while it is active).
    engine::Event<> MenuBackButtonClickedEvent;
    // Raised when the back key is released, before the home button reacts to it.
    engine::Event<> AndroidBackButtonPressed;

    engine::Ref<LoadingPanelController> loadingPanel;
    // The canvas of the three buttons and the cross-promotion; hidden while the loading cover shows.
    engine::Ref<engine::Canvas> overlayCanvas;
    // Button objects: each has a Button; the back and parents buttons an Animator with the triggers
    // "trigger_in" / "trigger_out" (the back button's also the state "Parents_button_in").
    engine::Ref<engine::SceneObject> menuBackButton;
    engine::Ref<engine::SceneObject> menuParentsButton;
    engine::Ref<engine::SceneObject> homeButton;
    engine::Ref<CrosspromoPanelComponent> crosspromoComponent;
    engine::Ref<ChildLockComponent> childLockComponent;
    engine::Ref<ParentsMenuComponent> parentsMenuComponent;

    // true: shown at scale 1, interactable, its tweens cancelled; false: hidden (nothing when
    // already hidden).
    void ShowHomeButton(bool b);
    // With animation: trigger in/out now, and after 1 s the button becomes interactable, the
    // callback runs once and the button's active state becomes b. Without: at once, no callback
    // (a shown button jumps to the end of its "in" animation and takes presses).
    // A new request drops the pending delay without its end step.
    void ShowBackButton(bool b, bool withAnimation, engine::Callback<void()> buttonShownCallback = {});
    // Drops the pending back-button delay without its end step.
    void StopBackButtonCoroutine();
    void ShowParentsButton(bool b, bool withAnimation);
    void ShowLoadingScreen(bool b, engine::Callback<void()> callback);
    // Opens the child lock; callbackDone runs once it is solved (replaces an earlier action).
    void ShowChildLock(engine::Callback<void()> callbackDone);
    void ShowDearParentsMenu(bool b);
    void ShowCrossPromoTop(bool enable);
    void ShowCrossPromoBottom(bool enable);  // there is no bottom cross-promotion: does nothing
    void CrossPromoTopIntractable(bool enable);

    // Click actions of the three buttons.
    void MenuBackButtonClicked();
    void MenuParentsButtonClicked();
    void HomeButtonClicked();
    // The cross-promotion's link, opened only after the child lock is solved.
    void CrosspromoClicked(const std::string& url);

    // The grown-ups' area is in use: the child lock or the parents menu is open.
    bool ParentsAreaOpen() const;

    ChildLockComponent* GetChildLockComponent() const { return childLockComponent.Get(); }
    ParentsMenuComponent* GetParentsMenuComponent() const { return parentsMenuComponent.Get(); }

    bool BackButtonDelayPending() const { return static_cast<bool>(backButtonDelayCoroutine_); }
    bool ParentsButtonDelayPending() const { return static_cast<bool>(parentButtonDelayCoroutine_); }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Sequence ButtonDelay(engine::SceneObject* button, bool b, engine::Callback<void()> callback,
                                 engine::SequenceHandle* slot);
    void ShowAnimatedButton(engine::SceneObject* button, bool b, bool withAnimation,
                            engine::Callback<void()> callback, engine::SequenceHandle& slot,
                            const char* inState);

    engine::SequenceHandle backButtonDelayCoroutine_;
    engine::SequenceHandle parentButtonDelayCoroutine_;
    engine::Event<const std::string&>::Token crosspromoToken_ = 0;
    bool subscribed_ = false;
};
