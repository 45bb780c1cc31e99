#pragma once

#include <functional>

#include "game/app/mono_singleton.h"
#include "game/screens/loading_panel_controller.h"

// The long-lived overlay: the loading cover (and, on top of every scene, the overlay's buttons).
class UiManager : public MonoSingleton<UiManager> {
  public:
    engine::Ref<LoadingPanelController> loadingPanel;

    void ShowLoadingScreen(bool b, std::function<void()> callback);

  protected:
    void OnSingletonAwake() override {}
};
