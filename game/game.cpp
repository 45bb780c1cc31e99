/*
 * Connects the engine's runtime with the game: InstallGame applies the debug setting and the
 * identity, registers the scenes and hands back the name of the one to open first. The remaining
 * functions work on class-wide values or on singletons looked up at the time of the call, either
 * to prepare a run or to put its state into JSON.
 */
#include "game/game.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "game/app/app_identity.h"
#include "game/app/app_settings.h"
#include "game/app/minigame_type.h"
#include "game/app/startup_scenes.h"
#include "game/audio/audio_manager.h"
#include "game/demo/demo_scene.h"
#include "game/demo/showcase_scene.h"
#include "game/menu/menu_manager.h"
#include "game/menu/menu_scene.h"
#include "game/minigames/minigame_scenes.h"
#include "game/parents/crosspromo_service.h"
#include "game/playtime/good_night_scene.h"
#include "game/playtime/play_time_manager.h"
#include "game/screens/scene_changer.h"

namespace game {

std::string InstallGame(engine::Runtime& runtime) {
    // The --debug option switches the debug behaviour on as the build switch would.
    AppSettings::debugEnabled = BuildConfig::kDebugEnabled || engine::Log::DebugEnabled();
    ApplyAppIdentity(runtime.Service<engine::Platform>().app);
    demo::RegisterDemoScene(runtime);
    demo::RegisterShowcaseScene(runtime);
    RegisterStartupScenes(runtime);
    RegisterMenuScene(runtime);
    RegisterGoodNightScene(runtime);
    minigames::RegisterMinigameScenes(runtime);
    return kSplashSceneName;
}

// The value goes into a class-wide field, so no PlayTimeManager has to exist yet.
void SetPlayLimitForThisRun(int seconds) {
    PlayTimeManager::limitOverrideSeconds = seconds;
}

nlohmann::json DescribeSounds() {
    AudioManager* audio = AudioManager::Instance();
    return audio ? audio->DescribeSounds() : nlohmann::json::object();
}

// Gives JSON null without a scene changer or a current scene, whereas DescribeSounds falls back to
// an empty object.
nlohmann::json DescribeCurrentScene() {
    SceneChanger* changer = SceneChanger::Instance();
    if (!changer || !changer->CurrentScene()) return nullptr;
    return *changer->CurrentScene();
}

// Map positions count from 0, so -1 matches none. With focusedOnMap false, the next MenuManager to
// be enabled opens on the balloon.
void ResetClassWideValues() {
    BackgroundSongsArrangement::MinigameIconIndex = -1;
    MenuManager::focusedOnMap = false;
    CrosspromoService::ResetItemIndex();
}

void DescribeExtra(nlohmann::json& dump) {
    dump["BackgroundSongsArrangement"] = {
        {"MinigameIconIndex", BackgroundSongsArrangement::MinigameIconIndex}};
}

}  // namespace game
