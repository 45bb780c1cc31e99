#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/app/minigame_type.h"
#include "game/game.h"
#include "game/minigames/mg10/game_manager.h"
#include "game/minigames/mg10/hot_air_balloon_component.h"
#include "game/minigames/mg10/patch_component.h"
#include "game/screens/scene_changer.h"
#include "game/screens/winning_screen_controller.h"
#include "tests/game/autoplay_run.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg10;

// The real "Minigame10" scene with the built pictures, played with injected touches.
class BalloonShapesTest : public GameFixture {
  protected:
    void Load(int width = 1280, int height = 720) {
        UseBuiltAssets();
        LoadMinigame(MinigameType::HotAirBalloonShapes, width, height);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        balloon = gm->hotAirBalloonComponent;
        ASSERT_NE(balloon, nullptr);
        right = balloon->PatchRightComponent();
        wrong = balloon->PatchWrongComponent();
    };
    // Runs frames until both patches of a balloon can be dragged.
    void WaitReady() {
        for (int i = 0; i < 60 * 10 && !(right->IsTouchable && wrong->IsTouchable); ++i) Frames(1);
        ASSERT_TRUE(right->IsTouchable && wrong->IsTouchable);
    }
    static engine::Vec3 Pos(const PatchComponent* p) { return p->GetTransform().Position(); }
    static engine::Vec3 Start(const PatchComponent* p) {
        return {p->StartPosition.x, p->StartPosition.y, 0.0f};
    }
    engine::Vec3 Hole() const { return balloon->HoleWorldPosition(); }

    GameManager* gm = nullptr;
    HotAirBalloonComponent* balloon = nullptr;
    PatchComponent* right = nullptr;
    PatchComponent* wrong = nullptr;
};

// The fitting patch snaps in as soon as it is within 2 of the hole, with the finger still down;
// the other patch shrinks away, the lift changes nothing, and the next balloon comes.
TEST_F(BalloonShapesTest, TheFittingPatchSnapsInWithoutTheLiftAndTheNextBalloonComes) {
    Load();
    WaitReady();
    EXPECT_EQ(gm->KindsShown().size(), 1u);
    const engine::Vec3 from = Pos(right);
    Touch(0, from, engine::TouchPhase::Began);
    EXPECT_TRUE(right->isFocus);
    EXPECT_EQ(right->SortingOrder(), right->DefaultSortingOrder + 2);
    // Half way there: still dragged.
    MoveTo(from, from + (Hole() - from) * 0.5f);
    EXPECT_TRUE(right->IsTouchable);
    EXPECT_FALSE(gm->RoundSolved());
    MoveTo(Pos(right), Hole());
    EXPECT_TRUE(gm->RoundSolved());
    EXPECT_FALSE(right->IsTouchable);
    EXPECT_FALSE(wrong->IsTouchable);
    EXPECT_EQ(right->Object().Parent(), balloon->BalloonBreatheRoot());
    Seconds(0.3);
    EXPECT_LT(engine::Vec2::Distance({Pos(right).x, Pos(right).y}, {Hole().x, Hole().y}), 0.05f);
    EXPECT_NEAR(wrong->GetTransform().LocalScale().x, 0.0f, 1e-4f);
    // The finger still holds the ignoring patch; its lift does nothing.
    Touch(0, Hole(), engine::TouchPhase::Ended);
    EXPECT_EQ(right->Object().Parent(), balloon->BalloonBreatheRoot());
    WaitReady();
    EXPECT_EQ(gm->KindsShown().size(), 2u);
    EXPECT_NE(gm->KindsShown()[0], gm->KindsShown()[1]);
    EXPECT_FALSE(gm->RoundSolved());
    EXPECT_TRUE(gm->multiTouchManagerComponent->ActiveDraggableGameObjectByFingerIdList().empty());
}

// The other patch dropped on the hole shakes in the wrong holder for 0.5 s, then glides back;
// dropped farther away, either patch glides back at once at 0.1 s per unit.
TEST_F(BalloonShapesTest, WrongDropShakesThenReturnsAndAFarDropReturnsAtOnce) {
    Load();
    WaitReady();
    const engine::Vec3 start = Start(wrong);
    Touch(0, start, engine::TouchPhase::Began);
    MoveTo(start, Hole());
    EXPECT_FALSE(gm->RoundSolved());  // the other one never snaps in
    Touch(0, Hole(), engine::TouchPhase::Ended);
    EXPECT_FALSE(wrong->IsTouchable);
    EXPECT_EQ(wrong->Object().Parent(), &gm->wrongHolderComponent->Object());
    Seconds(0.4);
    EXPECT_EQ(wrong->Object().Parent(), &gm->wrongHolderComponent->Object());
    Seconds(0.7);  // shake over, glide of at most 0.5 s done
    EXPECT_NE(wrong->Object().Parent(), &gm->wrongHolderComponent->Object());
    EXPECT_TRUE(wrong->IsTouchable);
    EXPECT_LT(engine::Vec3::Distance(Pos(wrong), start), 1e-3f);
    EXPECT_NEAR(wrong->GetTransform().LocalRotation(), 0.0f, 1e-3f);

    // Three units off and lifted: back in 0.3 s.
    for (PatchComponent* p : {wrong, right}) {
        const engine::Vec3 s = Start(p);
        SlideOnto(s, s + engine::Vec3{-3.0f, 0.0f, 0.0f});
        EXPECT_FALSE(p->IsTouchable);
        Seconds(0.15);
        EXPECT_GT(engine::Vec3::Distance(Pos(p), s), 0.05f);
        Seconds(0.25);
        EXPECT_TRUE(p->IsTouchable);
        EXPECT_LT(engine::Vec3::Distance(Pos(p), s), 1e-3f);
    }
    EXPECT_FALSE(gm->RoundSolved());
}

// A finger that takes the fitting patch as soon as it has popped, before the other one has, keeps
// it: moved on after the other one is out and let go far off, the patch glides back.
TEST_F(BalloonShapesTest, APatchTakenBeforeTheOtherHasPoppedStaysWithItsFinger) {
    Load();
    for (int i = 0; i < 60 * 10 && !right->IsTouchable; ++i) Frames(1);
    ASSERT_TRUE(right->IsTouchable);
    ASSERT_FALSE(wrong->IsTouchable);
    const engine::Vec3 s = Start(right);
    const engine::Vec3 away = s + engine::Vec3{0.0f, -3.0f, 0.0f};
    Touch(0, s, engine::TouchPhase::Began);
    Seconds(1.0);
    ASSERT_TRUE(wrong->IsTouchable);
    MoveTo(s, away);
    EXPECT_LT(engine::Vec3::Distance(Pos(right), away), 1e-3f) << "the patch follows its finger";
    Touch(0, away, engine::TouchPhase::Ended);
    EXPECT_FALSE(right->isFocus);
    Seconds(0.5);
    EXPECT_LT(engine::Vec3::Distance(Pos(right), s), 1e-3f);
    EXPECT_TRUE(right->IsTouchable);
}

// With one finger on the other patch, a second finger snaps the fitting one in: the held patch
// stops reacting and shrinks, and lifting it does not bring it back.
TEST_F(BalloonShapesTest, TwoFingersTheHeldOtherPatchIsLetGoWhenTheFittingOneSnaps) {
    Load();
    WaitReady();
    const engine::Vec3 w = Start(wrong);
    const engine::Vec3 r = Start(right);
    Touches({{0, w, engine::TouchPhase::Began}, {1, r, engine::TouchPhase::Began}});
    for (int i = 1; i <= 10; ++i)
        Touches({{0, w + engine::Vec3{-0.1f * float(i), 0.0f, 0.0f}, engine::TouchPhase::Moved},
                 {1, r + (Hole() - r) * (float(i) / 10.0f), engine::TouchPhase::Moved}});
    EXPECT_TRUE(gm->RoundSolved());
    EXPECT_FALSE(wrong->IsTouchable);
    const engine::Vec3 held = Pos(wrong);
    Touches({{0, held, engine::TouchPhase::Ended}, {1, Hole(), engine::TouchPhase::Ended}});
    Seconds(0.6);
    EXPECT_LT(engine::Vec3::Distance(Pos(wrong), held), 1e-3f);
    EXPECT_FALSE(wrong->IsTouchable);
    EXPECT_NEAR(wrong->GetTransform().LocalScale().x, 0.0f, 1e-4f);
}

// The fitting patch goes in while the other one still shakes in the wrong holder: the other one
// leaves the holder but stays shrunk and untouchable instead of gliding back.
TEST_F(BalloonShapesTest, AFitWhileTheOtherPatchShakesKeepsTheOtherOneAway) {
    Load();
    WaitReady();
    const engine::Vec3 w = Start(wrong);
    SlideOnto(w, Hole());
    ASSERT_EQ(wrong->Object().Parent(), &gm->wrongHolderComponent->Object());
    const engine::Vec3 r = Start(right);
    Touch(1, r, engine::TouchPhase::Began);
    MoveTo(r, Hole(), 10, 1);
    EXPECT_TRUE(gm->RoundSolved());
    Seconds(1.0);
    EXPECT_NE(wrong->Object().Parent(), &gm->wrongHolderComponent->Object());
    EXPECT_FALSE(wrong->IsTouchable);
    EXPECT_NEAR(wrong->GetTransform().LocalScale().x, 0.0f, 1e-4f);
}

// The patches pop 6 right of the screen centre, 3 above and 3 below it (the fitting one on the
// drawn side); on a squarish screen the camera shows half a unit more and sits 0.4 higher.
class BalloonShapesScreenTest : public BalloonShapesTest,
                                public ::testing::WithParamInterface<ScreenCamera> {};

TEST_P(BalloonShapesScreenTest, PatchesSitRightOfTheCentreAndTheCameraWidensOnSquarishScreens) {
    const ScreenCamera c = GetParam();
    Load(c.width, c.height);
    ExpectMainCamera(c);
    WaitReady();
    const engine::Vec3 r = Pos(right);
    const engine::Vec3 o = Pos(wrong);
    EXPECT_NEAR(r.x, 6.0f, 1e-3f);
    EXPECT_NEAR(o.x, 6.0f, 1e-3f);
    EXPECT_NEAR(r.y, c.y + (balloon->RightPatchOnTop() ? 3.0f : -3.0f), 1e-3f);
    EXPECT_NEAR(o.y, c.y + (balloon->RightPatchOnTop() ? -3.0f : 3.0f), 1e-3f);
    const float holeGap = r.x - Hole().x;
    EXPECT_GT(holeGap, 4.0f);
    EXPECT_LT(holeGap, 7.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BalloonShapesScreenTest,
                         ::testing::Values(ScreenCamera{1280, 720, 6.0f, 0.0f},
                                           ScreenCamera{1024, 768, 6.5f, 0.4f}));

// Eight balloons of eight different kinds, then the winning screen.
TEST_F(BalloonShapesTest, EightDifferentBalloonsThenTheWinningScreen) {
    Load();
    std::set<bool> sides;
    for (int round = 0; round < GameManager::BalloonsToFix; ++round) {
        WaitReady();
        sides.insert(balloon->RightPatchOnTop());
        const engine::Vec3 from = Pos(right);
        SlideOnto(from, Hole());
        EXPECT_TRUE(gm->RoundSolved());
        if (round + 1 < GameManager::BalloonsToFix) {
            EXPECT_FALSE(gm->Completed());
        }
        Seconds(3.0);
    }
    Seconds(1.0);
    EXPECT_TRUE(gm->Completed());
    const std::set<int> kinds(gm->KindsShown().begin(), gm->KindsShown().end());
    EXPECT_EQ(gm->KindsShown().size(), 8u);
    EXPECT_EQ(kinds.size(), 8u);
    EXPECT_TRUE(gm->balloonColorsList.empty());
    auto* winning = WinningScreenController::Instance();
    ASSERT_NE(winning, nullptr);
}

// After 3 idle seconds the hand shows the fitting patch going to the hole; a move hides it.
TEST_F(BalloonShapesTest, TheHintShowsTheFittingPatchGoingToTheHole) {
    Load();
    WaitReady();
    ASSERT_NE(gm->hintHand, nullptr);
    EXPECT_FALSE(gm->hintHand->ActiveSelf());
    Seconds(3.4);
    EXPECT_TRUE(gm->hintHand->ActiveSelf());
    const engine::Vec3 h = gm->hintHand->transform.Position();
    const engine::Vec3 s = Start(right) + GameManager::kHintOffset;
    const engine::Vec3 g = Hole() + GameManager::kHintOffset;
    // Somewhere on the glide from the patch to the hole.
    EXPECT_LE(engine::Vec2::Distance({h.x, h.y}, {s.x, s.y}) + engine::Vec2::Distance({h.x, h.y}, {g.x, g.y}),
              engine::Vec2::Distance({s.x, s.y}, {g.x, g.y}) + 0.6f);
    EXPECT_EQ(gm->Hint().hintWaitTime, 8.0f);
    const engine::Vec3 from = Pos(wrong);
    Touch(0, from, engine::TouchPhase::Began);
    Touch(0, from + engine::Vec3{-0.5f, 0.0f, 0.0f}, engine::TouchPhase::Moved);
    EXPECT_FALSE(gm->hintHand->ActiveSelf());
}

// Through the real start-up: the strategy finishes the minigame by injected touches alone and the
// winning screen opens the next minigame in map order.
TEST(BalloonShapesAutoplay, CompletesWithItsSoundsAndTheWinningScreenOpensTheNextMinigame) {
    AutoplayRun run("Minigame10");
    const std::string next = SceneNameOf(MinigameType::NumberShapes);
    const std::set<std::string> heard = run.PlayHearing("Minigame10", next, 90);
    ASSERT_FALSE(run.player.Completed().empty()) << run.out.str();
    EXPECT_EQ(run.player.Completed().front(), "Minigame10");
    EXPECT_NE(run.out.str().find("autoplay: Minigame10 completed in "), std::string::npos);
    EXPECT_EQ(AutoplayRun::CurrentScene(), next);
    for (const char* key : {"bgSong4", "spawnPop", "itemPlacedOk"}) EXPECT_EQ(heard.count(key), 1u) << key;
}

}  // namespace
