#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/app/minigame_type.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "game/screens/winning_screen_controller.h"
#include "game/screens/winning_screen_scene.h"
#include "game/screens/winning_screen_touch_controller.h"
#include "tests/game/scene_changer_fixture.h"

namespace {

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
        for (int v = 0; v < kMinigameCount; ++v)
            rt.RegisterScene(SceneNameOf(static_cast<MinigameType>(v)), build);
        rt.RegisterScene("Menu", build);
        rt.LoadSceneNow("Keep");
        Frames(1);
        BackgroundSongsArrangement::MinigameIconIndex = -1;
    }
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
        int position;
    };
    for (Case c : {Case{"Minigame01", "Minigame06", 14}, Case{"Minigame05", "Minigame03", 1},
                   Case{"Minigame06", "Minigame05", 0}, Case{"Minigame02", "Minigame11", 10},
                   Case{"Menu", "Menu", -1}}) {
        Open(c.current);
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
    EXPECT_FALSE(root.Child(0)->ActiveSelf());
    win->StartWinningSequence();
    for (int i = 0; i < root.ChildCount(); ++i) EXPECT_TRUE(root.Child(i)->ActiveSelf());
    auto* dim = root.Child(0)->GetComponent<engine::SpriteRenderer>();
    Seconds(1.05);
    EXPECT_NEAR(dim->color.a, 0.5f, 1e-4);
    Seconds(2);
    EXPECT_NEAR(dim->color.a, 0.5f, 1e-4);
    EXPECT_EQ(win->PendingScene(), "Minigame05");
    EXPECT_EQ(BackgroundSongsArrangement::BackgroundSongs()[static_cast<size_t>(
                  BackgroundSongsArrangement::MinigameIconIndex)],
              "bgSong2");
    Seconds(1.8);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Minigame06");
    Seconds(0.3);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Minigame05");
}

TEST_F(WinningTest, WithoutTheOverlayNothingFollows) {
    Open("Minigame01");
    rt.Destroy(&UiManager::Instance()->Object());
    Frames(1);
    WinningScreenController::Instance()->StartWinningSequence();
    EXPECT_FALSE(WinningScreenController::Instance()->SequenceStarted());
    Seconds(6);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Minigame01");
}

TEST_F(WinningTest, TheToucherFollowsTheFingerAndParksAboveTheScreenOnRelease) {
    Open("Minigame01");
    WinningScreenController::Instance()->StartWinningSequence();
    Frames(1);
    auto* toucher = rt.FindComponent<WinningScreenTouchController>();
    ASSERT_NE(toucher, nullptr);
    engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint({2, -1, 0});
    engine::InputFrame f;
    f.touches.push_back({0, {s.x, s.y}, {}, engine::TouchPhase::Began});
    rt.Frame(1.0 / 60, f);
    EXPECT_NEAR(toucher->GetTransform().Position().x, 2.0f, 1e-3);
    EXPECT_NEAR(toucher->GetTransform().Position().y, -1.0f, 1e-3);
    // A balloon under the finger pops; one elsewhere flies on.
    auto* ps = rt.FindComponent<engine::ParticleEmitter>();
    ps->Stop();
    ps->Clear();
    ps->shapeRadius = 0;
    ps->startSpeed = 0;
    for (engine::Vec3 at : {engine::Vec3{2, -1, 0}, engine::Vec3{-5, 3, 0}}) {
        ps->GetTransform().SetPosition(at);
        ps->Emit(1);
    }
    f.touches[0].phase = engine::TouchPhase::Stationary;
    rt.Frame(1.0 / 60, f);
    rt.Frame(1.0 / 60, f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_NEAR(ps->Particles()[0].position.x, -5.0f, 1e-3);
    f.touches[0].phase = engine::TouchPhase::Ended;
    rt.Frame(1.0 / 60, f);
    EXPECT_EQ(toucher->GetTransform().Position(), WinningScreenTouchController::kParked);
}
