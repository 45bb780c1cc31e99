#pragma once

#include <optional>
#include <string>

#include "game/app/mono_singleton.h"

// Every scene change after start-up: one at a time, behind the loading cover. While the day's play
// time is used up, a change to the map or a minigame opens the good-night scene instead.
class SceneChanger : public MonoSingleton<SceneChanger> {
  public:
    void GoToScene(const std::string& nextSceneName);
    const std::optional<std::string>& CurrentScene() const { return currentScene_; }
    bool SceneLoadingActive() const { return sceneLoadingActive_; }

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override {}

  private:
    engine::Sequence LoadScene(std::string name);
    std::optional<std::string> currentScene_;
    bool sceneLoadingActive_ = false;
};
