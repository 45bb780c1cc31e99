#pragma once

#include <string>

#include "game/app/mono_singleton.h"

// The end of every minigame: dims the scene, cheers, lets the child pop the celebration balloons,
// and 5 s later opens the next minigame in map order (wrapping from the last map position to the
// first). Its object's direct children form the screen; child 0 carries the dimming sprite.
class WinningScreenController : public MonoSingleton<WinningScreenController> {
  public:
    static constexpr float NextScreenDelay = 5.0f;

    void StartWinningSequence();
    // The scene after the current one; also records its map position for its song.
    static std::string NextScene();

    bool SequenceStarted() const { return started_; }
    const std::string& PendingScene() const { return pendingScene_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override {}

  private:
    engine::Sequence NextGameDelay(std::string scene);
    bool started_ = false;
    std::string pendingScene_;
};
