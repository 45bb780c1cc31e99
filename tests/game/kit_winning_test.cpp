#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/particles/particle_emitter.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/app/minigame_type.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "game/screens/winning_screen_controller.h"
#include "game/screens/winning_screen_scene.h"
#include "game/screens/winning_screen_touch_controller.h"
#include "tests/game/scene_changer_fixture.h"

namespace {

// Opens minigame scenes with a winning screen in each, next to the managers that
// SceneChanger::Instance() and UiManager::Instance() reach.
class WinningTest : public SceneChangerFixture {
  protected:
    WinningTest() {
        RegisterKeptManagers();
        auto build = [this](engine::Scene&) {
            engine::SceneObject* cam = rt.CreateObject("Cam");
            cam->transform.SetLocalPosition({0, 0, -10});
            cam->AddComponent<engine::Camera>();
            BuildWinningScreen();
        };
        // Every minigame name has to be known, since the sequence itself picks the scene that
        // opens next.
        for (int v = 0; v < kMinigameCount; ++v)
            rt.RegisterScene(SceneNameOf(static_cast<MinigameType>(v)), build);
        rt.RegisterScene("Menu", build);
        rt.LoadSceneNow("Keep");
        Frames(1);
        // The index is static and outlives a fixture, so a position left by an earlier test in the
        // same process would otherwise still be here.
        BackgroundSongsArrangement::MinigameIconIndex = -1;
    }
    // Goes to a scene and gives the change 1.5 s to finish. A failed ASSERT leaves only this
    // helper; the calling test runs on.
    void Open(const std::string& scene) {
        SceneChanger::Instance()->GoToScene(scene);
        Seconds(1.5);
        ASSERT_NE(rt.FindScene(scene), nullptr);
    }
};

}  // namespace

TEST_F(WinningTest, NextSceneFollowsTheMapOrderAndWrapsFromTheLastPosition) {
    struct Case {
        const char* current;
        const char* next;
        // The map position of the next minigame, not of the current one.
        int position;
    };
    // The first and third cases together show the wrap: Minigame06 stands at position 14, and from
    // there the next is Minigame05 at position 0. "Menu" has no place on the map, so it yields its
    // own name and leaves the index at -1.
    for (Case c : {Case{"Minigame01", "Minigame06", 14}, Case{"Minigame05", "Minigame03", 1},
                   Case{"Minigame06", "Minigame05", 0}, Case{"Minigame02", "Minigame11", 10},
                   Case{"Menu", "Menu", -1}}) {
        Open(c.current);
        // Cleared after the scene is open, so the value checked below can only come from
        // NextScene. It also shows that the answer follows from the current scene and not from the
        // old index.
        BackgroundSongsArrangement::MinigameIconIndex = -1;
        EXPECT_EQ(WinningScreenController::NextScene(), c.next) << c.current;
        EXPECT_EQ(BackgroundSongsArrangement::MinigameIconIndex, c.position) << c.current;
    }
}

TEST_F(WinningTest, TheSequenceDimsToHalfInOneSecondAndOpensTheNextMinigameAfterFive) {
    Open("Minigame06");
    WinningScreenController* win = WinningScreenController::Instance();
    ASSERT_NE(win, nullptr);
    engine::SceneObject& root = win->Object();
    // Child 0 is the dim picture; it stays inactive until the sequence starts.
    EXPECT_FALSE(root.Child(0)->ActiveSelf());
    win->StartWinningSequence();
    for (int i = 0; i < root.ChildCount(); ++i) EXPECT_TRUE(root.Child(i)->ActiveSelf());
    auto* dim = root.Child(0)->GetComponent<engine::SpriteRenderer>();
    // A twentieth of a second more than the fade, so the last step is surely done; the second look
    // 2 s later shows that the alpha stays at one half.
    Seconds(1.05);
    EXPECT_NEAR(dim->color.a, 0.5f, 1e-4);
    Seconds(2);
    EXPECT_NEAR(dim->color.a, 0.5f, 1e-4);
    // At 3.05 s the next scene is already chosen and the index already points at its song, though
    // the scene itself has not opened.
    EXPECT_EQ(win->PendingScene(), "Minigame05");
    EXPECT_EQ(BackgroundSongsArrangement::BackgroundSongs()[static_cast<size_t>(
                  BackgroundSongsArrangement::MinigameIconIndex)],
              "bgSong2");
    // The total is now 4.85 s, just short of the five seconds; the next 0.3 s bring it to 5.15 s
    // and past the change.
    Seconds(1.8);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Minigame06");
    Seconds(0.3);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Minigame05");
}

TEST_F(WinningTest, WithoutTheOverlayNothingFollows) {
    Open("Minigame01");
    // The overlay goes before the sequence is started, and the frame after it lets the removal
    // take effect.
    rt.Destroy(&UiManager::Instance()->Object());
    Frames(1);
    WinningScreenController::Instance()->StartWinningSequence();
    EXPECT_FALSE(WinningScreenController::Instance()->SequenceStarted());
    // Longer than the five seconds after which a started sequence would change the scene.
    Seconds(6);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Minigame01");
}

TEST_F(WinningTest, TheToucherFollowsTheFingerAndParksAboveTheScreenOnRelease) {
    Open("Minigame01");
    WinningScreenController::Instance()->StartWinningSequence();
    Frames(1);
    auto* toucher = rt.FindComponent<WinningScreenTouchController>();
    ASSERT_NE(toucher, nullptr);
    // Touches are given in screen pixels, so the world point is converted first and the toucher
    // must bring it back to the same place.
    engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint({2, -1, 0});
    engine::InputFrame f;
    f.touches.push_back({0, {s.x, s.y}, {}, engine::TouchPhase::Began});
    rt.Frame(1.0 / 60, f);
    EXPECT_NEAR(toucher->GetTransform().Position().x, 2.0f, 1e-3);
    EXPECT_NEAR(toucher->GetTransform().Position().y, -1.0f, 1e-3);
    // A balloon under the finger pops; one elsewhere flies on.
    auto* ps = rt.FindComponent<engine::ParticleEmitter>();
    // Empties the running emitter and removes spread and speed, so the only particles are the two
    // emitted below and each starts exactly at the emitter's position.
    ps->Stop();
    ps->Clear();
    ps->shapeRadius = 0;
    ps->startSpeed = 0;
    for (engine::Vec3 at : {engine::Vec3{2, -1, 0}, engine::Vec3{-5, 3, 0}}) {
        ps->GetTransform().SetPosition(at);
        ps->Emit(1);
    }
    // The finger keeps resting at (2, -1), so the toucher stays there while the particles are
    // simulated.
    f.touches[0].phase = engine::TouchPhase::Stationary;
    rt.Frame(1.0 / 60, f);
    rt.Frame(1.0 / 60, f);
    // Of the two, the one at x = -5 must be left; the one at x = 2 lay under the finger.
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_NEAR(ps->Particles()[0].position.x, -5.0f, 1e-3);
    f.touches[0].phase = engine::TouchPhase::Ended;
    rt.Frame(1.0 / 60, f);
    EXPECT_EQ(toucher->GetTransform().Position(), WinningScreenTouchController::kParked);
}

TEST_F(WinningTest, TheRewardIsDrawnOverTheDimAndKeepsToTheTopCornersClearOfTheWork) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2400, 1080}}) {
        // Set before the scene is opened, so the winning screen is laid out for this shape: 16:9,
        // 4:3 and 20:9 in turn.
        rt.SetScreenSize(w, h);
        Open("Minigame01");
        WinningScreenController* win = WinningScreenController::Instance();
        win->StartWinningSequence();
        Seconds(1.5);
        engine::Camera* cam = engine::Camera::Main();
        // Half extents in world units: the view reaches from c.x - hw to c.x + hw and from c.y -
        // hh to c.y + hh.
        const float hw = cam->HalfWidth(), hh = cam->orthographicSize;
        const engine::Vec3 c = cam->GetTransform().Position();
        auto* dim = win->Object().Child(0)->GetComponent<engine::SpriteRenderer>();
        // The dim (a 16 x 9 picture) covers the whole view and lies under everything else of the screen.
        engine::Vec3 dimScale = dim->GetTransform().LocalScale();
        // With a half height of 5, say, a 16:9 view is 17.8 units wide, so the 16 units of the
        // picture need a scale of at least 1.12.
        EXPECT_GE(16.0f * dimScale.x, 2.0f * hw);
        EXPECT_GE(9.0f * dimScale.y, 2.0f * hh);
        EXPECT_NEAR(dim->GetTransform().Position().x, c.x, 1e-3);
        // The list holds the renderers of other objects too, so each one's parents are climbed up
        // to see whether it belongs to the winning screen. The dim is left out because the
        // comparison is strict.
        for (engine::Renderer* r : engine::RenderWorld::Get().renderers) {
            bool ours = false;
            for (engine::SceneObject* o = &r->Object(); o; o = o->Parent())
                ours = ours || o == &win->Object();
            if (ours && r != dim) {
                EXPECT_GT(r->sortingOrder, dim->sortingOrder) << r->Object().Name();
            }
        }
        // Trophy and star: on screen, in the upper corners, outside the middle half of the view.
        for (const char* name : {"Trophy", "Star"}) {
            engine::SceneObject* reward = win->Object().FindChild(name);
            ASSERT_NE(reward, nullptr) << name;
            // The picture is an emoji, 2 units square at scale 1.
            engine::SceneObject* picture = reward->FindChild("Picture");
            // At 2 units square for scale 1, half a side equals the scale: a scale of 1.5 gives a
            // side of 3 and a half of 1.5.
            const float half = picture->transform.LocalScale().x;
            const engine::Vec3 at = picture->transform.Position();
            const engine::Bounds b({at.x, at.y, 0.0f}, {2.0f * half, 2.0f * half, 0.0f});
            EXPECT_GE(b.Min().x, c.x - hw) << name << " " << w << "x" << h;
            EXPECT_LE(b.Max().x, c.x + hw) << name << " " << w << "x" << h;
            EXPECT_LE(b.Max().y, c.y + hh) << name << " " << w << "x" << h;
            // The lower edge may not reach below the middle of the view, which keeps the whole
            // picture in the upper half.
            EXPECT_GE(b.Min().y, c.y) << name << " " << w << "x" << h;
            // The edge nearer to the centre counts. With hw = 8 a picture from 5 to 7 passes, as 5
            // is at least 4, while one from 3 to 5 fails.
            EXPECT_GE(std::min(std::abs(b.Min().x - c.x), std::abs(b.Max().x - c.x)), 0.5f * hw)
                << name << " " << w << "x" << h;
        }
    }
}
