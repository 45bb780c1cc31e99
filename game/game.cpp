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
#include "game/minigames/mg01_mg02/scene.h"
#include "game/minigames/mg03/scene.h"
#include "game/minigames/mg04/scene.h"
#include "game/minigames/mg05/scene.h"
#include "game/minigames/mg06/scene.h"
#include "game/minigames/mg07/scene.h"
#include "game/minigames/mg08/scene.h"
#include "game/minigames/mg09/scene.h"
#include "game/minigames/mg10/scene.h"
#include "game/minigames/mg11/scene.h"
#include "game/minigames/mg12/scene.h"
#include "game/minigames/mg13/scene.h"
#include "game/minigames/mg14/scene.h"
#include "game/minigames/mg15/scene.h"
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
    minigames::mg01_mg02::RegisterScenes(runtime);
    minigames::mg03::RegisterScene(runtime);
    minigames::mg04::RegisterScene(runtime);
    minigames::mg05::RegisterScene(runtime);
    minigames::mg06::RegisterScene(runtime);
    minigames::mg11::RegisterScene(runtime);
    minigames::mg15::RegisterScene(runtime);
    minigames::mg09::RegisterScene(runtime);
    minigames::mg07::RegisterScene(runtime);
    minigames::mg14::RegisterScene(runtime);
    minigames::mg08::RegisterScene(runtime);
    minigames::mg13::RegisterScene(runtime);
    minigames::mg12::RegisterScene(runtime);
    minigames::mg10::RegisterScene(runtime);
    return kSplashSceneName;
}

void SetPlayLimitForThisRun(int seconds) {
    PlayTimeManager::limitOverrideSeconds = seconds;
}

nlohmann::json DescribeSounds() {
    AudioManager* audio = AudioManager::Instance();
    return audio ? audio->DescribeSounds() : nlohmann::json::object();
}

nlohmann::json DescribeCurrentScene() {
    SceneChanger* changer = SceneChanger::Instance();
    if (!changer || !changer->CurrentScene()) return nullptr;
    return *changer->CurrentScene();
}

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
