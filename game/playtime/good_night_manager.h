#pragma once

#include "game/app/mono_singleton.h"

// The good-night scene's manager: the overlay keeps only the parents button (the back key has
// nothing to do here), the lullaby plays softly, and once the grown-ups have given more time or
// switched the limit off (or a new day has begun) the game goes back to the map.
class GoodNightManager : public MonoSingleton<GoodNightManager> {
  public:
    static constexpr const char* kLullaby = "bgLullaby";
    static constexpr float kLullabyVolume = 0.5f;

    bool Leaving() const { return leaving_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override {}
    void OnEnable() override;
    void Update() override;

  private:
    bool leaving_ = false;
};
