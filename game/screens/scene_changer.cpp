#include "game/screens/scene_changer.h"

#include <nlohmann/json.hpp>

#include "game/playtime/play_time_manager.h"
#include "game/screens/ui_manager.h"

void SceneChanger::GoToScene(const std::string& requestedScene) {
    if (sceneLoadingActive_) return;  // dropped, not queued
    // Once the day's play time is used up, the map and the minigames give way to good night.
    const std::string nextSceneName = PlayTimeManager::RouteScene(requestedScene);
    currentScene_ = nextSceneName;
    sceneLoadingActive_ = true;
    UiManager* ui = UiManager::Instance();
    if (!ui) {
        // No overlay (a scene run on its own): change without the cover.
        StartSequence(LoadScene(nextSceneName));
        return;
    }
    engine::Ref<SceneChanger> self(this);
    ui->ShowLoadingScreen(true, [self, nextSceneName] {
        if (self) self->StartSequence(self->LoadScene(nextSceneName));
    });
}

engine::Sequence SceneChanger::LoadScene(std::string name) {
    auto op = engine::Runtime::Current().LoadSceneAsync(name, engine::LoadSceneMode::Single);
    if (op->failed) {
        // An unknown scene would otherwise leave the screen covered for ever: say so, uncover and
        // go back to idle so the next change is accepted.
        engine::Log::Error("SceneChanger: the scene '" + name + "' does not exist");
    } else {
        while (!op->isDone) co_await engine::NextFrame();
    }
    sceneLoadingActive_ = false;
    if (UiManager* ui = UiManager::Instance()) ui->ShowLoadingScreen(false, nullptr);
}

void SceneChanger::Describe(nlohmann::json& f) const {
    f["CurrentScene"] = currentScene_ ? nlohmann::json(*currentScene_) : nlohmann::json(nullptr);
    f["sceneLoadingActive"] = sceneLoadingActive_;
}
