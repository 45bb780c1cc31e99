/*
 * Runs the menu's two views, the balloon's start view and the map, by sliding one camera between
 * them. StartClicked slides to the map and BackClicked returns; both switch touch, overlay buttons
 * and cross-promotion to suit the view they lead to. The class-wide focusedOnMap outlives the
 * scene, so a menu opened again goes straight to the map. Delayed work uses sequences or tween
 * callbacks, and callbacks that need this object hold a Ref and check it before use.
 */
#include "game/menu/menu_manager.h"

#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"
#include "game/app/app_settings.h"
#include "game/audio/audio_manager.h"
#include "game/menu/balloon_spine_controller.h"
#include "game/menu/cat_tansy_spine_controller.h"
#include "game/screens/ui_manager.h"

// The map view is wherever the icons' manager stands; without one the target is x = 0.
float MenuManager::MapX() const {
    return mapIconsManager ? mapIconsManager->GetTransform().Position().x : 0.0f;
}

void MenuManager::SetIconTouch(bool enabled) {
    if (mapIconsManager && mapIconsManager->iconTouchController)
        mapIconsManager->iconTouchController->SetEnabled(enabled);
}

void MenuManager::SetBalloonTouch(bool enabled) {
    if (BalloonSpineController* balloon = BalloonSpineController::Instance())
        balloon->EnableBalloonTouch(enabled);
}

void MenuManager::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBgMusic("bgSong1", 1.0f, true);
    if (UiManager* ui = UiManager::Instance()) {
        ui->ShowHomeButton(false);
        ui->ShowParentsButton(true, false);
        ui->ShowBackButton(false, false, nullptr);
        overlay_.SubscribeBack(*ui, [self = engine::Ref<MenuManager>(this)] {
            if (self) self->BackClicked();
        });
    }
    // The first menu of a run finds false, shows the start view and sets the flag; a later one,
    // such as after a minigame, takes the other branch.
    if (focusedOnMap) {
        FocusOnMap();
    } else {
        focusedOnMap = true;
        StartCrosspromoDelay(true);
        // The start view: the icons, out of sight to the right, take no touch until the balloon pops.
        SetIconTouch(false);
    }
}

// Sets up the map view at once, without a slide: this is the state that StartClicked reaches step
// by step.
void MenuManager::FocusOnMap() {
    StartCrosspromoDelay(false);
    if (engine::SceneObject* cam = CameraObject()) {
        engine::Vec3 p = cam->transform.Position();
        cam->transform.SetPosition({MapX(), p.y, p.z});
    }
    if (UiManager* ui = UiManager::Instance()) {
        ui->ShowParentsButton(false, false);
        ui->ShowBackButton(true, false, nullptr);
    }
    SetIconTouch(true);
    SetBalloonTouch(false);  // the balloon is out of sight until the back button slides there
}

void MenuManager::Start() {
    if (UiManager* ui = UiManager::Instance()) {
        // The setting stores "enabled" while the overlay wants "muted", hence the comparison with
        // 0. With nothing stored the default 1 gives not muted.
        bool muted = engine::Platform::Get().settings.GetInt(IsMusicEnabledPrefKey, 1) == 0;
        engine::Ref<MenuManager> self(this);
        overlay_.SubscribeParentsMenu(
            *ui, muted,
            [self](bool isMuted) {
                if (self) self->OnChangeMusicButtonClicked(isMuted);
            },
            [self] {
                if (self) self->OnRateMeClicked();
            });
    }
}

// Undoes what OnEnable subscribed. The parents' menu is subscribed in Start and so is released in
// OnDestroy instead.
void MenuManager::OnDisable() {
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    overlay_.UnsubscribeBack(*ui);
    StopCrosspromoDelay();
    if (crosspromoShown_) ui->ShowCrossPromoTop(false);
}

void MenuManager::OnDestroy() {
    if (UiManager* ui = UiManager::Instance()) overlay_.UnsubscribeParentsMenu(*ui);
}

// Stopping the earlier delay first keeps at most one waiting, so a change of view cannot bring up
// the former view's promotion.
void MenuManager::StartCrosspromoDelay(bool isBottom) {
    StopCrosspromoDelay();
    showCrosspromoDelayCoroutine_ = StartSequence(ShowCrosspromoLater(isBottom));
}

void MenuManager::StopCrosspromoDelay() {
    if (showCrosspromoDelayCoroutine_) StopSequence(showCrosspromoDelayCoroutine_);
    showCrosspromoDelayCoroutine_.Reset();
}

engine::Sequence MenuManager::ShowCrosspromoLater(bool isBottom) {
    co_await engine::Seconds(CrosspromoDelay);
    // The handle is cleared once the wait is over, so StopCrosspromoDelay has nothing left to
    // stop. From here crosspromoShown_ tells the methods that there is something to hide.
    showCrosspromoDelayCoroutine_.Reset();
    crosspromoShown_ = true;
    if (UiManager* ui = UiManager::Instance()) {
        if (isBottom)
            ui->ShowCrossPromoBottom(true);
        else
            ui->ShowCrossPromoTop(true);
    }
}

void MenuManager::StartClicked() {
    float target = MapX();
    UiManager* ui = UiManager::Instance();
    if (ui) ui->ShowParentsButton(false, true);
    SetIconTouch(true);
    StopCrosspromoDelay();
    // The one flag serves both placements. Leaving the start view, it is the bottom one that has
    // to go; BackClicked hides the top one.
    if (crosspromoShown_) {
        if (ui) ui->ShowCrossPromoBottom(false);
        crosspromoShown_ = false;
    }
    if (CatTansySpineController* cat = CatTansySpineController::Instance()) cat->Pop();

    engine::SceneObject* cam = CameraObject();
    if (!cam) return;
    engine::Ref<MenuManager> self(this);
    auto done = [self] {
        if (self) self->OnSlideToMapDone();
    };
    // A tween on the camera means the balloon was popped before the return slide ended. That slide
    // must be killed, or two tweens would set x at once.
    if (engine::Tween::IsTweening(cam)) {
        // The slide back to the cat is still under way: turn round, quicker.
        engine::Tween::Kill(cam);
        engine::Tween::MoveX(cam, target, moveInTime * 0.5f).SetEase(engine::Ease::InOutSine);
        // With a moveInTime of 2 seconds the slide takes 1 second and the callback comes after
        // 0.5.
        toMapTransitionTwo_ = engine::Tween::Timer(cam, moveInTime * 0.25f).OnComplete(done);
    } else {
        engine::Tween::MoveX(cam, target, moveInTime).SetEase(slideToMapCurve);
        // The callback comes at 60 % of the slide, so the back button appears before the camera
        // stops: after 1.2 seconds for a moveInTime of 2.
        toMapTransitionOne_ = engine::Tween::Timer(cam, moveInTime * 0.6f).OnComplete(done);
    }
}

// Runs from a timer during the slide, not at its end. ClearTweeningCameraCallbacks can cancel it
// until then.
void MenuManager::OnSlideToMapDone() {
    StartCrosspromoDelay(false);
    engine::Ref<MenuManager> self(this);
    // Makes the burst balloon ready for the next visit to the start view: active again, idling and
    // at its default scale.
    auto balloonBack = [self] {
        if (!self) return;
        if (self->startBalloon) self->startBalloon->SetActive(true);
        if (BalloonSpineController* balloon = BalloonSpineController::Instance()) balloon->IdleBalloon();
    };
    if (UiManager* ui = UiManager::Instance())
        ui->ShowBackButton(true, true, balloonBack);
    else
        balloonBack();  // no overlay, no back button to wait for
}

void MenuManager::BackClicked() {
    engine::Log::Info("Back clicked");
    // Icons stop taking touch before the camera moves, so none can be opened during the slide
    // back.
    SetIconTouch(false);
    StopCrosspromoDelay();
    UiManager* ui = UiManager::Instance();
    if (ui) ui->ShowBackButton(false, true, nullptr);
    if (crosspromoShown_) {
        crosspromoShown_ = false;
        if (ui) ui->ShowCrossPromoTop(false);
    }
    SetBalloonTouch(true);
    engine::SceneObject* cam = CameraObject();
    // Without a camera the buttons and touch have already changed over; just the slide and its
    // callbacks are left out.
    if (!cam) return;
    // Ends a slide to the map that may still be running, before new tweens take hold of the
    // camera.
    engine::Tween::Kill(cam);
    engine::Tween::Timer(cam, moveOutTime * 0.6f).OnComplete([] {
        if (UiManager* u = UiManager::Instance()) u->ShowParentsButton(true, true);
    });
    engine::Tween::MoveX(cam, StartViewX, moveOutTime).SetEase(slideToCatCurve);
    engine::Ref<MenuManager> self(this);
    // Lasts as long as the slide, so its completion marks the arrival and starts the wait for the
    // bottom promotion.
    engine::Tween::FieldOfView(mainCamera.Get(), StartViewFieldOfView, moveOutTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self] {
            if (self) self->StartCrosspromoDelay(true);
        });
}

// MapIconsManager calls this when a minigame opens during the slide: otherwise OnSlideToMapDone
// would bring the back button up again and start another promotion delay. The camera's movement
// itself goes on.
void MenuManager::ClearTweeningCameraCallbacks() {
    toMapTransitionOne_.ClearOnComplete();
    toMapTransitionTwo_.ClearOnComplete();
}

void MenuManager::OnChangeMusicButtonClicked(bool isMuted) {
    // Saved as well as applied, so Start reads the same choice next time; muted is stored as 0.
    engine::Platform::Get().settings.SetInt(IsMusicEnabledPrefKey, isMuted ? 0 : 1);
    if (AudioManager* audio = AudioManager::Instance()) audio->EnableBgMusic(!isMuted);
}

void MenuManager::OnRateMeClicked() {
    // Does nothing where the platform provides no links service.
    if (auto& links = engine::Platform::Get().links) links->OpenUrl(AppSettings::RateMeLink);
}

void MenuManager::Describe(nlohmann::json& f) const {
    f["focusedOnMap"] = focusedOnMap;
    f["crosspromoShown"] = crosspromoShown_;
    // True just while the wait is running, as the handle is reset when it ends or is stopped.
    f["crosspromoDelayRunning"] = static_cast<bool>(showCrosspromoDelayCoroutine_);
    f["moveInTime"] = moveInTime;
    f["moveOutTime"] = moveOutTime;
}
