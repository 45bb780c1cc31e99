// Pictures by scene in the real game: what each scene draws is in its list, and scene changes load
// their pictures behind the loading cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/headless/driver.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_world.h"
#include "engine/render/sprites.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/game.h"
#include "game/screens/cover_animation.h"
#include "game/screens/cover_picture.h"
#include "game/screens/loading_panel_controller.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"

namespace {

headless::Options Opts(const std::string& name) {
    headless::Options o;
    o.dataDir = (std::filesystem::temp_directory_path() / ("playmap_scene_pictures_" + name)).string();
    o.assetDir = PLAYMAP_ASSET_DIR;
    return o;
}

bool HaveAtlas() {
    return std::filesystem::exists(std::string(PLAYMAP_ASSET_DIR) + "/atlas/index.json");
}

// Collects error lines (a picture asked for outside its scene's list is one).
struct ErrorLog {
    ErrorLog() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) lines.emplace_back(text);
        });
    }
    ~ErrorLog() { engine::Log::SetSink(nullptr); }
    std::string Containing(const std::string& part) const {
        std::string all;
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) all += l + "\n";
        return all;
    }
    std::vector<std::string> lines;
};

// Drives a headless run frame by frame, drawing every frame as the window would (skeletons and
// on-request pictures look their sprites up when drawn).
struct DrawingDriver {
    headless::Driver& driver;
    engine::DrawList list;
    void Down(int f, engine::Vec2 w) { driver.Down(f, w); }
    void Move(int f, engine::Vec2 w) { driver.Move(f, w); }
    void Up(int f, engine::Vec2 w) { driver.Up(f, w); }
    bool QuitRequested() const { return driver.QuitRequested(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            driver.Step(1);
            engine::Runtime& rt = driver.Runtime();
            engine::RenderWorld::Get().BuildDrawList(list, rt.ScreenWidth(), rt.ScreenHeight());
        }
    }
};

}  // namespace

// The whole autoplay chain, drawn every frame: no scene asks for a picture that its list in
// assets/art/scenes.json does not name (each such picture would be loaded with a pause).
TEST(ScenePictures, EverySceneOfTheChainDrawsOnlyItsListedPictures) {
    if (!HaveAtlas()) GTEST_SKIP() << "no built atlas";
    headless::Driver driver(Opts("chain"), game::InstallGame);
    ErrorLog log;
    std::ostringstream out;
    autoplay::AutoplayDriver player(out);
    DrawingDriver drawing{driver, {}};
    int status = autoplay::PlayHeadless(drawing, player, 60LL * 60 * 30);
    EXPECT_EQ(status, 0) << out.str();
    EXPECT_EQ(player.Completed().size(), 15u) << out.str();
    EXPECT_EQ(log.Containing("is not among the pictures"), "");
    EXPECT_EQ(log.Containing("Sprite atlas page unreadable"), "");
}

// Scenes the chain does not reach (the good-night scene, the showcase) draw only their listed
// pictures too.
TEST(ScenePictures, ScenesOffTheChainDrawOnlyTheirListedPictures) {
    if (!HaveAtlas()) GTEST_SKIP() << "no built atlas";
    for (const char* scene : {"GoodNight", "Showcase"}) {
        headless::Options o = Opts(std::string("off_chain_") + scene);
        o.startScene = scene;
        headless::Driver driver(o, game::InstallGame);  // builds the scene: its lines go to the dump
        DrawingDriver drawing{driver, {}};
        drawing.Step(60 * 3);
        const nlohmann::json dump = driver.Dump("");
        ASSERT_TRUE(dump.contains("log"));
        for (const auto& line : dump["log"])
            EXPECT_EQ(line.get<std::string>().find("is not among the pictures"), std::string::npos)
                << scene << ": " << line.get<std::string>();
    }
}

// A minigame started on its own (no "_preload", as --start-scene and the web build's test do) draws
// the feedback kit and the hint hand and builds the winning screen: its list names them too, so
// they come with it, instead of each being loaded with a pause and an error line. (Without the
// overlay the winning screen itself does not start; its pictures are asked for by name here.)
TEST(ScenePictures, AMinigameStartedOnItsOwnHasItsSharedPictures) {
    if (!HaveAtlas()) GTEST_SKIP() << "no built atlas";
    for (int n = 1; n <= 15; ++n) {
        const std::string scene = (n < 10 ? "Minigame0" : "Minigame") + std::to_string(n);
        headless::Options o = Opts("alone_" + scene);
        o.startScene = scene;
        headless::Driver driver(o, game::InstallGame);  // its log lines go to the dump
        std::ostringstream out;
        autoplay::AutoplayDriver player(out);
        DrawingDriver drawing{driver, {}};
        autoplay::PlayHeadless(drawing, player, 60LL * 25);  // some rounds: stars, hint hand
        for (const char* name : {"trophy", "glowing-star", "dim-vignette", "balloon-grey", "fx-star",
                                 "fx-sparkle", "fx-smoke", "backhand-index-pointing-up"})
            EXPECT_NE(engine::Sprites().TryFind(name), nullptr) << name;
        const nlohmann::json dump = driver.Dump("");
        for (const auto& line : dump["log"])
            EXPECT_EQ(line.get<std::string>().find("Sprite"), std::string::npos)
                << scene << ": " << line.get<std::string>();
    }
}

// The loading cover is put together from small pictures; a part renamed or left out of the atlas
// would quietly leave a hole in it.
TEST(ScenePictures, TheLoadingCoverFindsAllItsPartsAndFillsTheScreen) {
    if (!HaveAtlas()) GTEST_SKIP() << "no built atlas";
    headless::Driver driver(Opts("cover_parts"), game::InstallGame);
    CoverPicture cover;
    ASSERT_TRUE(cover.Build());
    engine::DrawList list;
    list.SetTarget(2560, 1440);
    cover.Draw(list, {-20.0f, -18.5f, 2600.0f, 1500.0f}, {2560.0f, 1440.0f}, 1.0f);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::DrawVertex& v : list.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    // Cut to the screen and to the cover, nothing outside either.
    EXPECT_FLOAT_EQ(x0, 0.0f);
    EXPECT_FLOAT_EQ(y0, 0.0f);
    EXPECT_FLOAT_EQ(x1, 2560.0f);
    EXPECT_FLOAT_EQ(y1, 1440.0f);
}

// With pictures decoding in the background, as in the window: from the moment the cover is
// complete until every picture of the new scene has arrived, the cover stays fully up, the scene
// changer reports the change as running, and the game gets no input.
TEST(ScenePictures, TheLoadingCoverIsUpForTheWholeLoad) {
    if (!HaveAtlas()) GTEST_SKIP() << "no built atlas";
    headless::Driver driver(Opts("cover"), game::InstallGame);
    engine::LoadPicturesInBackground();
    engine::Runtime& rt = driver.Runtime();
    int loadingFrames = 0, uncovered = 0;
    bool sawMenu = false;
    for (int frame = 0; frame < 60 * 20 && !sawMenu; ++frame) {
        driver.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // gives the loading thread time
        UiManager* ui = UiManager::Instance();
        SceneChanger* changer = SceneChanger::Instance();
        if (!ui || !changer || !ui->loadingPanel) continue;
        auto* cover = ui->loadingPanel->Object().GetComponent<CoverRenderer>();
        auto* animation = ui->loadingPanel->Object().GetComponent<CoverAnimation>();
        const bool pagesReady = engine::Sprites().PagesReady();
        const bool showing = ui->loadingPanel->Object().ActiveSelf();
        if (changer->SceneLoadingActive() && !ui->loadingPanel->ShowAnimationActive() && showing) {
            // Covered and waiting for the load.
            EXPECT_FLOAT_EQ(cover->alpha, 1.0f) << "frame " << frame;
            EXPECT_TRUE(rt.Input().Blocked()) << "frame " << frame;
            if (!pagesReady) ++loadingFrames;
        }
        if (showing && animation->State() == "hide") {
            EXPECT_TRUE(pagesReady) << "uncovering before the pictures arrived, frame " << frame;
            EXPECT_FALSE(rt.Input().Blocked());
            ++uncovered;
        }
        sawMenu = !changer->SceneLoadingActive() && changer->CurrentScene() &&
                  *changer->CurrentScene() == "Menu" && !showing;
    }
    EXPECT_TRUE(sawMenu);
    EXPECT_GT(loadingFrames, 0) << "the pictures never took a frame to arrive, so nothing was checked";
    EXPECT_GT(uncovered, 0);
    EXPECT_TRUE(engine::Sprites().PagesReady());
}
