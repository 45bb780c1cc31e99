/*
 * Owns the session in memory for the whole run. Changes made through the reference from
 * GetAppSession reach the file only when SaveAppSession is called afterwards.
 */
#pragma once

#include <optional>

#include "game/app/app_session.h"
#include "game/app/mono_singleton.h"

class AppManager : public MonoSingleton<AppManager> {
  public:
    bool FirstSessionEver() const { return firstSessionEver_; }
    AppSession& GetAppSession();
    void SaveAppSession();

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override;
    void Start() override;

  private:
    void InitializeSession();
    void LoadSession();
    void LoadFirstScene();

    bool firstSessionEver_ = false;
    std::optional<AppSession> appSession_;
};
