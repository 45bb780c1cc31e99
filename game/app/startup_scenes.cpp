/*
 * Builds the two scenes a start goes through. The splash scene plays the clip, and its manager
 * later loads "_preload" on top of it; that scene creates the long-lived managers, and
 * AppManager's Start moves on to the menu. The builders only create and wire objects, while the
 * components do the work in their own Awake, Start and Update.
 */
#include "game/app/startup_scenes.h"

#include "engine/core/object.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprites.h"
#include "game/app/app_manager.h"
#include "game/app/splash_video_manager.h"
#include "game/audio/audio_manager.h"
#include "game/parents/in_app_rate_me.h"
#include "game/parents/notifications_manager.h"
#include "game/playtime/play_time_manager.h"
#include "game/screens/cover_animation.h"
#include "game/screens/loading_panel_controller.h"
#include "game/screens/overlay_builder.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"

namespace {

engine::SceneObject* MakeCamera(engine::Color background) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* cam = rt.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform.SetLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<engine::Camera>();
    c->backgroundColor = background;
    return cam;
}

void BuildSplash(engine::Scene&) {
    engine::Runtime& rt = engine::Runtime::Current();
    // White, like VideoImage's default background, so the camera's colour matches the bars around
    // the clip.
    MakeCamera({1, 1, 1, 1});
    engine::SceneObject* image = rt.CreateObject("VideoImage");
    auto* video = image->AddComponent<VideoImage>();
    video->sortingOrder = 100;
    engine::SceneObject* manager = rt.CreateObject("SplashVideoManager");
    auto* splash = manager->AddComponent<SplashVideoManager>();
    // The manager's Awake opens clipPath, so the path has to be set before Awake runs.
    splash->clipPath = engine::JoinPath(engine::Platform::Get().assetPath, "splash/splash.webp");
    splash->videoImage = video;
}

void BuildPreload(engine::Scene&) {
    engine::Runtime& rt = engine::Runtime::Current();
    // Creates an object that outlives scene loads, because DDOL marks it on awake; without it the
    // managers would go with their scene.
    auto kept = [&](const char* name) {
        engine::SceneObject* o = rt.CreateObject(name);
        o->AddComponent<DDOL>();
        return o;
    };
    kept("AppManager")->AddComponent<AppManager>();
    kept("SceneChanger")->AddComponent<SceneChanger>();
    kept("AudioManager")->AddComponent<AudioManager>();
    kept("PlayTime")->AddComponent<PlayTimeManager>();

    engine::SceneObject* ui = kept("UiManager");
    auto* uiManager = ui->AddComponent<UiManager>();
    // A child of the UiManager object, so it survives through its parent's DDOL and needs none of
    // its own.
    engine::SceneObject* panel = rt.CreateObject("LoadingPanel", ui);
    auto* cover = panel->AddComponent<CoverRenderer>();
    cover->sortingOrder = 30000;
    cover->picture.Build();
    panel->AddComponent<CoverAnimation>();
    uiManager->loadingPanel = panel->AddComponent<LoadingPanelController>();
    // Starts hidden; uiManager keeps the controller, through which the panel can still be reached.
    panel->SetActive(false);
    BuildOverlay(*ui, *uiManager);

    // Reminders are replaced and the store's review is offered (every other time) once per start.
    kept("Notifications")->AddComponent<NotificationsManager>();
    kept("InAppRateMe")->AddComponent<InAppRateMe>();
}

}  // namespace

void RegisterStartupScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(kSplashSceneName, BuildSplash);
    // SplashVideoManager loads this scene by the same literal, so the two must change together.
    runtime.RegisterScene("_preload", BuildPreload);
}
