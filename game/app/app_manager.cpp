/*
 * Brings up the session in two steps: awake sets the log switch and frame rate and loads or
 * creates the session, and Start then asks the scene changer for the menu. LoadSession leaves
 * appSession_ filled, which its callers rely on when they dereference it.
 */
#include "game/app/app_manager.h"

#include <nlohmann/json.hpp>

#include "game/app/app_settings.h"
#include "game/screens/scene_changer.h"

void AppManager::OnSingletonAwake() {
    engine::Log::SetDebugEnabled(AppSettings::debugEnabled);
    engine::Runtime::Current().SetTargetFrameRate(60);
    InitializeSession();
}

void AppManager::Start() {
    LoadFirstScene();
}

void AppManager::LoadFirstScene() {
    if (SceneChanger* changer = SceneChanger::Instance()) changer->GoToScene("Menu");
}

AppSession& AppManager::GetAppSession() {
    if (!appSession_) LoadSession();
    return *appSession_;
}

void AppManager::SaveAppSession() {
    if (appSession_) SaveSystem::SaveConfig(*appSession_);
}

void AppManager::InitializeSession() {
    if (!appSession_) LoadSession();
    // A stored date means an earlier start was recorded; the flag stays false.
    if (!appSession_->firstTimeOpenDate.empty()) return;
    appSession_->firstTimeOpenDate = std::to_string(TicksNowLocalMark());
    SaveAppSession();
    firstSessionEver_ = true;
}

void AppManager::LoadSession() {
    appSession_ = SaveSystem::LoadAppSession();
    // A missing file and an unreadable one both arrive as nullopt.
    if (!appSession_) {
        appSession_ = AppSession{};
        SaveAppSession();
    }
}

void AppManager::Describe(nlohmann::json& f) const {
    f["FirstSessionEver"] = firstSessionEver_;
    f["firstTimeOpenDate"] = appSession_ ? appSession_->firstTimeOpenDate : "";
}
