#pragma once

#include "game/app/mono_singleton.h"
#include "game/screens/cover_animation.h"
#include "game/screens/loading_panel_controller.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "tests/game/game_fixture.h"

// A scene "Keep" with the two kept-alive managers that scene changes need, without the rest of the
// start-up: the scene changer and an overlay holding only its loading panel.
class SceneChangerFixture : public GameFixture {
  protected:
    void RegisterKeptManagers() {
        rt.RegisterScene("Keep", [this](engine::Scene&) {
            engine::SceneObject* changer = rt.CreateObject("SceneChanger");
            changer->AddComponent<DDOL>();
            changer->AddComponent<SceneChanger>();
            engine::SceneObject* ui = rt.CreateObject("UiManager");
            ui->AddComponent<DDOL>();
            auto* manager = ui->AddComponent<UiManager>();
            engine::SceneObject* panel = rt.CreateObject("LoadingPanel", ui);
            panel->AddComponent<CoverRenderer>();
            panel->AddComponent<CoverAnimation>();
            manager->loadingPanel = panel->AddComponent<LoadingPanelController>();
            panel->SetActive(false);
        });
    }
};
