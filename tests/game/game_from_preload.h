#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/headless/driver.h"
#include "game/app/minigame_type.h"
#include "game/game.h"
#include "game/menu/menu_manager.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "tests/temp_dir.h"

// The map's balloon and its fifteen stops in map order, in world points of the map.
namespace map_points {
inline constexpr engine::Vec2 kBalloon{-18.3f, -0.1f};
inline engine::Vec2 Stop(int p) {
    static constexpr engine::Vec2 kStops[15] = {
        {-7, -3.8f}, {-3.5f, -3.8f}, {0, -3.8f}, {3.5f, -3.8f}, {7, -3.8f}, {7, 0},       {3.5f, 0}, {0, 0},
        {-3.5f, 0},  {-7, 0},        {-7, 3.8f}, {-3.5f, 3.8f}, {0, 3.8f},  {3.5f, 3.8f}, {7, 3.8f}};
    return kStops[p];
}
}  // namespace map_points

// The whole game from "_preload" on (the long-lived managers, then "Menu"), with the real assets,
// on the headless driver in a fresh data folder. `Base` is the gtest fixture base.
template <typename Base = ::testing::Test>
class GameFromPreloadFixture : public Base {
  protected:
    // Starts the game on a screen of this size and runs until the map's scene is open.
    void Start(int width = 1280, int height = 720) {
        MenuManager::focusedOnMap = false;
        BackgroundSongsArrangement::MinigameIconIndex = -1;
        headless::Options o;
        o.dataDir = data.String();
        o.assetDir = PLAYMAP_ASSET_DIR;
        o.startScene = "_preload";
        o.width = width;
        o.height = height;
        driver = std::make_unique<headless::Driver>(o, game::InstallGame);
        WaitForScene("Menu");
    }
    ~GameFromPreloadFixture() override { driver.reset(); }

    // Runs until the scene is loaded and uncovered (at most 10 s).
    void WaitForScene(const std::string& name) {
        for (int i = 0; i < 600; ++i) {
            SceneChanger* changer = SceneChanger::Instance();
            UiManager* ui = UiManager::Instance();
            bool covered = ui && ui->loadingPanel && ui->loadingPanel->Object().ActiveSelf();
            if (driver->Runtime().FindScene(name) && changer && !changer->SceneLoadingActive() && !covered)
                return;
            driver->Step();
        }
        FAIL() << "scene " << name << " did not open";
    }
    // A tap of finger 0 at the world point, one frame down and one up.
    void Tap(engine::Vec2 at) {
        driver->Down(0, at);
        driver->Step();
        driver->Up(0, at);
        driver->Step();
    }

    testutil::TempDir data{"menu"};
    std::unique_ptr<headless::Driver> driver;
};
