/*
 * Starts the lullaby and trims the overlay when the night scene is enabled, then watches in each
 * update for play time to become available again. It leaves for the map once, and holds back while
 * a scene is loading or the parents area is open.
 */
#include "game/playtime/good_night_manager.h"

#include <nlohmann/json.hpp>

#include "game/audio/audio_manager.h"
#include "game/menu/menu_manager.h"
#include "game/menu/menu_scene.h"
#include "game/playtime/play_time_manager.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"

void GoodNightManager::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBgMusic(kLullaby, kLullabyVolume, true);
    if (UiManager* ui = UiManager::Instance()) {
        ui->ShowHomeButton(false);
        ui->ShowBackButton(false, false);
        ui->ShowCrossPromoTop(false);
        ui->ShowParentsButton(true, false);
    }
}

void GoodNightManager::Update() {
    if (leaving_) return;
    // Without the long-lived managers (the scene started on its own) the night simply goes on.
    PlayTimeManager* playTime = PlayTimeManager::Instance();
    SceneChanger* changer = SceneChanger::Instance();
    if (!playTime || playTime->TimeUp() || !changer || changer->SceneLoadingActive()) return;
    // Waits until the grown-ups have closed their area, so the scene does not change under them.
    if (UiManager* ui = UiManager::Instance(); ui && ui->ParentsAreaOpen()) return;
    // Set before the scene change so that later frames do not ask for it again.
    leaving_ = true;
    engine::Log::Info("Good night is over: back to the map");
    MenuManager::focusedOnMap = true;  // straight onto the map, not the start balloon
    changer->GoToScene(kMenuSceneName);
}

void GoodNightManager::Describe(nlohmann::json& f) const {
    f["leaving"] = leaving_;
}
