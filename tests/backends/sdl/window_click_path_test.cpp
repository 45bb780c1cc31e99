#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "backends/sdl/window_app.h"
#include "engine/core/runtime.h"
#include "engine/physics2d/collider2d.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_element.h"
#include "game/app/minigame_type.h"
#include "game/game.h"
#include "game/screens/loading_panel_controller.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "tests/temp_dir.h"

namespace {

// Allocations made while it lives are never reported as leaks (address-sanitised builds only).
struct LeakCheckPause {
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#endif
};

constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr float kTimeScale = 3.0f;  // game time runs three times as fast: the same path, sooner

bool NamesBalloon(const std::string& s) {
    std::string lower;
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("balloon") != std::string::npos;
}

// The first active object under the roots of every scene that `match` accepts.
template <typename Match>
engine::SceneObject* FindObject(engine::SceneObject* o, const Match& match) {
    if (!o->Alive() || !o->ActiveInHierarchy()) return nullptr;
    if (match(*o)) return o;
    for (int i = 0; i < o->ChildCount(); ++i)
        if (engine::SceneObject* found = FindObject(o->Child(i), match)) return found;
    return nullptr;
}
template <typename Match>
engine::SceneObject* Find(const Match& match) {
    for (auto& scene : engine::Runtime::Current().Scenes())
        for (auto& root : scene->Roots())
            if (engine::SceneObject* found = FindObject(root.get(), match)) return found;
    return nullptr;
}

// Where a click on the object lands, in screen pixels (origin bottom-left); false when off screen.
bool ScreenPointOf(const engine::SceneObject& o, engine::Vec2& at) {
    if (auto* ui = o.GetComponent<engine::UiElement>()) {
        at = ui->ScreenRect().Center();
    } else {
        engine::Camera* cam = engine::Camera::Main();
        auto* collider = o.GetComponent<engine::Collider2D>();
        if (!cam || !collider) return false;
        engine::Vec3 s = cam->WorldToScreenPoint(collider->Bounds().center);
        at = {s.x, s.y};
    }
    return at.x > 0 && at.y > 0 && at.x < kWidth && at.y < kHeight;
}

// Clicks with the real mouse: SDL button events in window coordinates (y down), which the window
// backend turns into the mouse of the game and finger 0.
void PushClick(engine::Vec2 screen, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(screen.x);
    e.button.y = kHeight - static_cast<int>(screen.y);
    SDL_PushEvent(&e);
}

// The path a child takes: pop the start balloon, tap the icon of the first map position, and in
// that minigame press the home button, back to the map. One step per frame of the window loop.
class ClickPath {
  public:
    std::vector<std::string> scenesSeen;
    std::string failure;

    void Step() {
        engine::Runtime& rt = engine::Runtime::Current();
        rt.SetTimeScale(kTimeScale);
        SceneChanger* changer = SceneChanger::Instance();
        const std::string scene = changer && changer->CurrentScene() ? *changer->CurrentScene() : "";
        // Settled: no scene change under way and the loading cover gone (it stays up until the
        // scene's pictures have arrived, and takes the presses while it is up).
        UiManager* ui = UiManager::Instance();
        LoadingPanelController* cover = ui ? ui->loadingPanel.Get() : nullptr;
        const bool settled =
            changer && !changer->SceneLoadingActive() && !(cover && cover->Object().ActiveInHierarchy());
        if (!scene.empty() && (scenesSeen.empty() || scenesSeen.back() != scene)) {
            scenesSeen.push_back(scene);
            sceneSince_ = rt.Time();
        }
        if (++frames_ > 60 * 60)
            return Quit("the path was not done after 3600 frames (at step " + std::to_string(step_) + ")");
        if (releaseNext_) {
            PushClick(pressedAt_, false);
            releaseNext_ = false;
            return;
        }
        if (!settled || rt.Time() - sceneSince_ < 1.0 || rt.Time() < waitUntil_) return;
        engine::Camera* cam = engine::Camera::Main();
        if (cam && engine::Tween::IsTweening(&cam->Object())) return;
        const std::string first = SceneNameOf(MapIconsArrangement::IconsOrder().front());
        if (step_ == 0 && scene == "Menu") {
            Click([](const engine::SceneObject& o) {
                return o.GetComponent<engine::Collider2D>() && NamesBalloon(o.Name());
            });
        } else if (step_ == 1 && scene == "Menu") {
            Click([](const engine::SceneObject& o) {
                return o.GetComponent<engine::Collider2D>() && o.Tag() == "menu-icon-00";
            });
        } else if (step_ == 2 && scene == first) {
            Click([](const engine::SceneObject& o) {
                return o.Name() == "HomeButton" && o.GetComponent<engine::UiElement>();
            });
        } else if (step_ == 3 && scene == "Menu") {
            engine::Platform::Get().quit();
        }
    }

  private:
    template <typename Match>
    void Click(const Match& match) {
        engine::SceneObject* target = Find(match);
        engine::Vec2 at;
        if (!target || !ScreenPointOf(*target, at)) return;  // not there yet
        PushClick(at, true);
        pressedAt_ = at;
        releaseNext_ = true;
        ++step_;
        waitUntil_ = engine::Runtime::Current().Time() + 1.5;
    }
    void Quit(const std::string& why) {
        failure = why;
        engine::Platform::Get().quit();
    }

    int step_ = 0;
    long frames_ = 0;
    double sceneSince_ = 0.0;
    double waitUntil_ = 0.0;
    bool releaseNext_ = false;
    engine::Vec2 pressedAt_;
};

}  // namespace

// The renderer a run draws with: the one SDL picks, or its software renderer (the window's fallback
// where no accelerated one can be made).
struct RendererCase {
    const char* name;
    const char* driver;  // SDL_RENDER_DRIVER, or null for SDL's pick
};
void PrintTo(const RendererCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowBackend : public testing::TestWithParam<RendererCase> {};

// The window backend end to end, on SDL's offscreen video and dummy audio drivers: the real
// start-up in a window, clicked through by SDL mouse events, from the start balloon into the first
// minigame on the map and home again with the overlay's button.
TEST_P(WindowBackend, ClicksFromTheStartBalloonIntoTheFirstMinigameAndHome) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (GetParam().driver)
        setenv("SDL_RENDER_DRIVER", GetParam().driver, 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    game::ResetClassWideValues();  // the start view, as in a fresh process
    testutil::TempDir data("window");
    sdlapp::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.dataDir = data.String();
    options.assetDir = PLAYMAP_ASSET_DIR;
    options.seed = 1;
    ClickPath path;
    options.inputHook = [&path](engine::InputFrame&) { path.Step(); };
    int status = 0;
    {
        // The graphics and audio libraries SDL opens and closes again leave allocations of their
        // own behind (reported from unknown modules); the game's own leaks are checked by the
        // headless tests.
        [[maybe_unused]] LeakCheckPause pause;
        status = sdlapp::RunWindow(options, game::InstallGame);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(path.failure, "");
    const std::string first = SceneNameOf(MapIconsArrangement::IconsOrder().front());
    EXPECT_EQ(path.scenesSeen, (std::vector<std::string>{"Menu", first, "Menu"}));
    unsetenv("SDL_RENDER_DRIVER");
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowBackend,
                         testing::Values(RendererCase{"SdlPick", nullptr},
                                         RendererCase{"Software", "software"}),
                         [](const testing::TestParamInfo<RendererCase>& info) { return info.param.name; });
