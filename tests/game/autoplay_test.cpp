/*
 * Lets the autoplay driver play by injected touches only, once in the real game on the headless
 * driver and once on a small stand-alone menu scene. The first test follows the chain from one
 * minigame into the next and reads the results from the player. The second feeds each Tick through
 * an InputInjector into a frame, and TapCounter components record which objects were tapped and in
 * what order.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "backends/headless/driver.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/camera.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/autoplay/input_injector.h"
#include "game/game.h"
#include "game/screens/scene_changer.h"
#include "tests/game/game_fixture.h"
#include "tests/temp_dir.h"

namespace {

headless::Options Opts(const testutil::TempDir& data) {
    headless::Options o;
    o.dataDir = data.String();
    o.assetDir = PLAYMAP_ASSET_DIR;
    return o;
}

// Counts lifts of the first touch over its object's collider.
class TapCounter : public engine::Component {
  public:
    int taps = 0;
    // Shared by all counters, so taps on different objects land in one sequence. It outlives the
    // scene and has to be cleared before a run.
    static inline std::vector<std::string> order;

  protected:
    void Update() override {
        for (const engine::Touch& t : engine::Runtime::Current().Input().Touches()) {
            // A touch is reported in several frames but ends in one, so each tap counts once, at
            // the place where the finger lifts.
            if (t.phase != engine::TouchPhase::Ended) continue;
            engine::Vec3 w = engine::Camera::Main()->ScreenToWorldPoint({t.position.x, t.position.y, 0});
            if (Object().GetComponent<engine::Collider2D>()->OverlapPoint({w.x, w.y})) {
                ++taps;
                order.push_back(Object().Name());
            }
        }
    }
};

}  // namespace

// Through the real start-up: the puzzles are solved by injected touches only and the winning
// screen opens the next minigame in map order, which is played too.
TEST(Autoplay, SolvesEachPuzzleSceneAndFollowsTheChain) {
    struct Case {
        const char* start;
        const char* next;
    };
    // Scene numbers are one above the enum values in the map order: Minigame01 is value 0 at
    // position 13, followed by value 5, Minigame06. Minigame02 is value 1 at position 9, followed
    // by value 10, Minigame11.
    for (Case c : {Case{"Minigame01", "Minigame06"}, Case{"Minigame02", "Minigame11"}}) {
        testutil::TempDir data("autoplay");
        headless::Driver driver(Opts(data), game::InstallGame);
        std::ostringstream out;
        autoplay::AutoplayDriver player(out, c.start);
        player.StopAfter(2);
        // The limit is 300 s of game time at 60 frames per second. Running out of frames also
        // gives status 0, so the check of the completed scenes is what proves both were won.
        int status = autoplay::PlayHeadless(driver, player, 60LL * 300);
        EXPECT_EQ(status, 0) << out.str();
        EXPECT_EQ(player.Completed(), (std::vector<std::string>{c.start, c.next})) << out.str();
        EXPECT_NE(out.str().find(std::string("autoplay: ") + c.start + " completed in "), std::string::npos);
    }
}

// The map strategy finds the balloon and the icons by their marks only, pops the balloon first,
// then taps the icon of the first map position.
class MenuAutoplayTest : public GameFixture {};

TEST_F(MenuAutoplayTest, PopsTheBalloonThenOpensTheFirstIcon) {
    rt.SetScreenSize(1280, 720);
    rt.RegisterScene("Menu", [this](engine::Scene&) {
        engine::SceneObject* cam = rt.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform.SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        auto make = [this](const char* name, const char* tag, engine::Vec3 at) {
            engine::SceneObject* o = rt.CreateObject(name);
            o->SetTag(tag);
            o->transform.SetPosition(at);
            // The collider goes on before the counter, which looks it up on its own object. With a
            // radius of 0.8 and centres at least 5 units apart, one tap cannot hit two objects.
            o->AddComponent<engine::CircleCollider2D>()->radius = 0.8f;
            o->AddComponent<TapCounter>();
        };
        make("StartBalloon", "", {-6, 0, 0});
        // Icon01 is created before Icon00 on purpose: taking the first icon found would give the
        // wrong answer, so the number in the tag has to decide.
        make("Icon01", "menu-icon-01", {2, 2, 0});
        make("Icon00", "menu-icon-00", {5, -2, 0});
    });
    rt.LoadSceneNow("Menu");
    TapCounter::order.clear();
    std::ostringstream out;
    autoplay::AutoplayDriver player(out);
    autoplay::InputInjector injector;
    // Stops at the second tap or after 5 s of game time; a player that gets stuck then fails the
    // comparison below instead of hanging.
    for (int f = 0; f < 60 * 5 && TapCounter::order.size() < 2; ++f) {
        engine::InputFrame frame;
        // The player's decision must be in the frame before the runtime runs it, as the counters
        // see only touches of the current frame.
        injector.Apply(player.Tick(), frame);
        rt.Frame(1.0 / 60, frame);
    }
    EXPECT_EQ(TapCounter::order, (std::vector<std::string>{"StartBalloon", "Icon00"}));
}
