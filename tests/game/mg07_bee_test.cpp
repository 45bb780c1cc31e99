/*
 * Plays the bee minigame by touch, following a bee from its arrival to its landing on the flower
 * it wants, and a row of flowers from its pop-up to its fall. The fixture loads the scene, keeps
 * the manager and its one dragged bee, and runs a frame so that the first row has started. That
 * bee is reused: after a landing it is hidden, the flower's resident bee is shown in its place,
 * and it comes back for the next flower. Tests therefore call WaitForBee before each drag. A
 * separate test checks the random flower ids without a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/minigames/mg07/bee_controller.h"
#include "game/minigames/mg07/bee_touch_controller.h"
#include "game/minigames/mg07/flower_controller.h"
#include "game/minigames/mg07/game_manager.h"
#include "game/shared/characters/spine_bee_controller.h"
#include "game/shared/feedback/bubble_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg07;

// The real "Minigame07" scene, played with one finger. Only the bee skeleton is given as an asset.
class BeeGameTest : public GameFixture {
  protected:
    // Takes the screen size so that the camera test can load the same scene on other screens. The
    // bee is reached through the manager, so it is set after the load.
    explicit BeeGameTest(int width = 1280, int height = 720) {
        UseSkeletons({"bee"});
        LoadMinigame(MinigameType::BeeFlowerMatching, width, height);
        gm = GameManager::Instance();
        bee = gm->beeController;
        Frames(1);  // the manager starts the first row before its first frame
    }

    engine::Vec3 BeePosition() const { return bee->GetTransform().Position(); }
    bool Draggable() const { return bee->TouchController()->IsActiveAndEnabled(); }
    // Finger down on the bee and a first move there: the bee is picked up.
    void Grab() { GameFixture::Grab(BeePosition()); }
    // Starts from where the bee is at the time of the call, so it should rest at its place first.
    void DragAndLift(engine::Vec3 to) { DragOnto(BeePosition(), to); }
    // Runs frames until the bee has flown in and can be picked up; false after 10 s.
    bool WaitForBee() {
        for (int i = 0; i < 600; ++i) {
            // All three are needed: the bee is inactive after a landing, locked during a glide
            // back, and tweened while it flies in.
            if (bee->Object().ActiveInHierarchy() && Draggable() &&
                !engine::Tween::IsTweening(&bee->Object()))
                return true;
            Frames(1);
        }
        return false;
    }
    FlowerController* Flower(int i) const { return gm->flowerControllers[static_cast<std::size_t>(i)]; }
    // Returns the first flower other than the goal, whether or not a bee already lives there, and
    // null if there is none.
    FlowerController* WrongFlower() const {
        for (FlowerController* f : gm->flowerControllers)
            if (f != gm->GoalFlower()) return f;
        return nullptr;
    }
    float GrowScale(const FlowerController* f) const { return f->GrowPart()->transform.LocalScale().x; }
    // The bubble's state is read from the name of its animator's current state, such as
    // bubble_show or bubble_hide.
    std::string BubbleState() const {
        return bee->Bubble()->Object().GetComponent<engine::Animator>()->CurrentStateName();
    }

    GameManager* gm = nullptr;
    BeeController* bee = nullptr;
};

TEST_F(BeeGameTest, ThreeRowsOfThreeKindsEachBeeWantsAnotherOneThenTheWinningScreen) {
    for (int row = 0; row < 3; ++row) {
        // Declared inside the row loop, so each row starts with empty sets and may repeat kinds
        // from an earlier row.
        std::set<int> rowKinds, wanted;
        for (int b = 0; b < 3; ++b) {
            ASSERT_TRUE(WaitForBee()) << "row " << row << " bee " << b;
            // The row is inspected when its first bee is ready, while no flower has its resident
            // bee yet.
            if (b == 0) {
                for (FlowerController* f : gm->flowerControllers) {
                    EXPECT_TRUE(f->Object().ActiveInHierarchy());
                    EXPECT_GE(f->FlowerId(), 0);
                    EXPECT_LT(f->FlowerId(), GameManager::kFlowerKinds);
                    rowKinds.insert(f->FlowerId());
                }
                EXPECT_EQ(rowKinds.size(), 3u);
                for (FlowerController* f : gm->flowerControllers) EXPECT_FALSE(f->Bee()->IsBeeShown());
            }
            EXPECT_EQ(bee->FlowerId(), gm->goalFlowerId);
            EXPECT_EQ(bee->Bubble()->itemId, gm->goalFlowerId);
            wanted.insert(bee->FlowerId());
            EXPECT_FALSE(gm->Completed());
            DragAndLift(GameManager::LandingPoint(*gm->GoalFlower()));
        }
        // Three bees whose wishes together equal the three kinds of the row must each have wanted
        // a different one.
        EXPECT_EQ(wanted, rowKinds);
    }
    // The last landing takes 0.5 s, so after 0.6 s it is counted: 3 rows of 3 bees make 9.
    Seconds(0.6);
    EXPECT_EQ(gm->BeesLanded(), 9);
    EXPECT_EQ(gm->RowsStarted(), 3);
    EXPECT_TRUE(gm->Completed());
}

TEST_F(BeeGameTest, BeeDraggedOverItsOwnFlowerLandsWithoutReleaseAndThenCirclesIt) {
    ASSERT_TRUE(WaitForBee());
    FlowerController* goal = gm->GoalFlower();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(BubbleState(), "bubble_show");
    const engine::Vec3 start = BeePosition();
    Grab();
    EXPECT_EQ(BeeTouchController::FocusItem(), &bee->Object());
    EXPECT_EQ(BubbleState(), "bubble_hide");  // the grab closes the bubble
    EXPECT_EQ(bee->spineBeeController->meshRenderer->sortingOrder, BeeTouchController::kDragOrder);
    // The finger stays down after this move, so the landing that follows comes from the drag
    // alone.
    MoveTo(start, GameManager::LandingPoint(*goal));
    // Taken at once, before any lift.
    EXPECT_EQ(BeeTouchController::FocusItem(), nullptr);
    EXPECT_FALSE(Draggable());
    // The bee becomes a child of the flower at once, before its flight to the resident bee's place
    // has finished.
    EXPECT_EQ(bee->Object().Parent(), goal->RootTransform()->Owner());
    EXPECT_FALSE(goal->Bee()->IsBeeShown());
    EXPECT_EQ(bee->spineBeeController->meshRenderer->sortingOrder, GameManager::kLandingOrder);
    Seconds(0.4);
    EXPECT_TRUE(bee->Object().ActiveSelf());  // still flying to the resident bee's place
    int frames = 0;
    // Counts the frames left of the landing. The limit of 30 ends the loop if the resident bee
    // fails to appear.
    while (!goal->Bee()->IsBeeShown() && frames < 30) {
        Frames(1);
        ++frames;
    }
    // 0.4 s plus 7 frames at 60 a second is about 0.52 s, just past the end of the landing.
    EXPECT_LE(frames, 7);  // the landing takes 0.5 s
    // The resident bee takes over where the dragged one arrived; the dragged one is put away.
    EXPECT_TRUE(goal->Bee()->IsBeeShown());
    EXPECT_FALSE(bee->Object().ActiveSelf());
    EXPECT_TRUE(goal->idleBeeAroundTimeline->IsPlaying());
    // The speed may differ from bee to bee, so the check is for a range and not one value.
    EXPECT_GE(goal->idleBeeAroundTimeline->speed, 0.3f);
    EXPECT_LE(goal->idleBeeAroundTimeline->speed, 0.6f);
    EXPECT_EQ(gm->BeesLanded(), 1);
    Touch(0, GameManager::LandingPoint(*goal), engine::TouchPhase::Ended);  // the late lift changes nothing
    EXPECT_EQ(gm->BeesLanded(), 1);
    // The resident bee circles: it moves on.
    engine::Vec3 p = goal->Bee()->GetTransform().Position();
    Seconds(0.5);
    engine::Vec3 q = goal->Bee()->GetTransform().Position();
    // Adds the movement in x and y, so the check holds whichever way the bee is heading on its
    // circle.
    EXPECT_GT(std::abs(q.x - p.x) + std::abs(q.y - p.y), 0.05f);
    // The next bee comes for another flower of the row.
    ASSERT_TRUE(WaitForBee());
    EXPECT_NE(gm->GoalFlower(), goal);
    // The next bee ends its flight at the same place as the first, which is where a bee is sent
    // back to.
    EXPECT_NEAR(BeePosition().x, start.x, 1e-3);
    EXPECT_NEAR(BeePosition().y, start.y, 1e-3);
}

TEST_F(BeeGameTest, ReleasedOverNoFlowerTheBeeGlidesBackAndItsBubbleReopens) {
    ASSERT_TRUE(WaitForBee());
    const engine::Vec3 start = BeePosition();
    const engine::Vec3 drop{-8.0f, 4.0f, 0.0f};
    DragAndLift(drop);
    EXPECT_FALSE(Draggable());
    Seconds(0.15);
    // Halfway through the 0.3 s glide the bee is still more than half a unit left of its place.
    EXPECT_LT(BeePosition().x, start.x - 0.5f);  // on its way
    // That makes 0.4 s since the lift, enough for the glide to end, the lock to open and the
    // bubble to return.
    Seconds(0.25);
    EXPECT_NEAR(BeePosition().x, start.x, 1e-4);
    EXPECT_NEAR(BeePosition().y, start.y, 1e-4);
    EXPECT_TRUE(Draggable());
    EXPECT_EQ(BubbleState(), "bubble_show");
    EXPECT_EQ(gm->BeesLanded(), 0);
}

TEST_F(BeeGameTest, ReleasedOverAnotherFlowerTheBeeShakesWaitsThenGlidesBack) {
    ASSERT_TRUE(WaitForBee());
    FlowerController* wrong = WrongFlower();
    ASSERT_NE(wrong, nullptr);
    // Remembered because the shaking moves the bee under a temporary holder, and it must come back
    // to this parent.
    engine::SceneObject* beeParent = bee->Object().Parent();
    const engine::Vec3 start = BeePosition();
    const engine::Vec3 drop = GameManager::LandingPoint(*wrong);
    Grab();
    MoveTo(start, drop);
    // Gives the swelling time to finish while the finger rests over the flower.
    Seconds(0.15);
    EXPECT_NEAR(GrowScale(wrong), 1.02f, 1e-4);  // the flower under the bee swells a little
    for (FlowerController* f : gm->flowerControllers) {
        // The flowers the bee is not over must keep their size.
        if (f == wrong) continue;
        EXPECT_FLOAT_EQ(GrowScale(f), 1.0f);
    }
    EXPECT_EQ(BeeTouchController::FocusItem(), &bee->Object());  // no landing on a wrong flower
    Touch(0, drop, engine::TouchPhase::Ended);

    engine::SceneObject* holder = bee->Object().Parent();
    ASSERT_NE(holder, beeParent);
    EXPECT_EQ(holder->Name(), "WrongHolder");
    EXPECT_EQ(holder->GetComponent<engine::Animator>()->CurrentStateName(), "wrong_item");
    Seconds(0.15);
    EXPECT_FLOAT_EQ(GrowScale(wrong), 1.0f);  // the swelling is undone
    Seconds(0.3);                             // shaking where it was dropped
    // It is now 0.45 s since the lift, so the 0.5 s of shaking is nearly over but the glide has
    // not begun.
    EXPECT_NEAR(BeePosition().x, drop.x, 1e-3);
    EXPECT_NEAR(BeePosition().y, drop.y, 1e-3);
    EXPECT_FALSE(Draggable());
    // At 0.85 s both phases, 0.8 s together, are done.
    Seconds(0.4);  // 0.5 s of shaking, then 0.3 s back
    EXPECT_EQ(bee->Object().Parent(), beeParent);
    EXPECT_NEAR(BeePosition().x, start.x, 1e-4);
    EXPECT_NEAR(BeePosition().y, start.y, 1e-4);
    // The shake must leave no tilt on the bee once it is back under its own parent.
    EXPECT_FLOAT_EQ(bee->Object().transform.LocalRotation(), 0.0f);
    EXPECT_TRUE(Draggable());
    EXPECT_EQ(BubbleState(), "bubble_show");
    // Looked up by name, since the holder itself may be gone and its pointer must not be used.
    EXPECT_EQ(rt.Find("WrongHolder"), nullptr);
    EXPECT_EQ(gm->BeesLanded(), 0);
    // Still playable: now onto its own flower.
    DragAndLift(GameManager::LandingPoint(*gm->GoalFlower()));
    Seconds(0.6);
    EXPECT_EQ(gm->BeesLanded(), 1);
}

TEST_F(BeeGameTest, AfterThreeBeesTheRowDropsAwayAndThreeNewFlowersPopUp) {
    for (int b = 0; b < 3; ++b) {
        ASSERT_TRUE(WaitForBee());
        DragAndLift(GameManager::LandingPoint(*gm->GoalFlower()));
    }
    // Gives the third landing up to a second, and stops as soon as it is counted so that the times
    // below start there.
    for (int i = 0; i < 60 && gm->BeesLanded() < 3; ++i) Frames(1);
    ASSERT_EQ(gm->BeesLanded(), 3);
    std::vector<float> y0;
    for (FlowerController* f : gm->flowerControllers) {
        EXPECT_TRUE(f->Bee()->IsBeeShown());  // every flower of the row has its bee
        // The heights are kept to check that each flower returns to its own place after the fall.
        y0.push_back(f->GetTransform().Position().y);
    }
    Seconds(0.75);  // the row stays a moment
    EXPECT_FLOAT_EQ(Flower(0)->GetTransform().Position().y, y0[0]);
    // This is 1.05 s after the third landing. The third flower starts 0.4 s after the first, so
    // one has dropped while the other still stands.
    Seconds(0.3);  // the first flower falls; the others follow 0.2 s apart
    EXPECT_LT(Flower(0)->GetTransform().Position().y, y0[0] - 0.1f);
    EXPECT_FLOAT_EQ(Flower(2)->GetTransform().Position().y, y0[2]);
    // By 1.8 s the last flower has finished falling as well.
    Seconds(0.75);  // all have fallen: hidden, with their bees, back at their places
    for (std::size_t i = 0; i < 3; ++i) {
        FlowerController* f = gm->flowerControllers[i];
        EXPECT_FALSE(f->Object().ActiveSelf());
        EXPECT_FALSE(f->Bee()->IsBeeShown());
        EXPECT_FLOAT_EQ(f->GetTransform().Position().y, y0[i]);
    }
    Seconds(0.5);  // 0.4 s later the new row pops up from nothing
    EXPECT_TRUE(Flower(0)->Object().ActiveInHierarchy());
    EXPECT_EQ(gm->RowsStarted(), 2);
    ASSERT_TRUE(WaitForBee());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(Flower(static_cast<int>(i))->GetTransform().Position().y, y0[i], 1e-4);
        // The world scale includes the parents, so a value of 1 shows that the pop has ended at
        // full size.
        EXPECT_NEAR(Flower(static_cast<int>(i))->GetTransform().LossyScale().x, 1.0f, 1e-4);
    }
    // The pivot used for the pop is gone once the flowers stand.
    EXPECT_EQ(rt.Find("FlowerPivot"), nullptr);
}

TEST_F(BeeGameTest, HintShowsTheBeeGoingToItsFlowerAndAGrabHidesIt) {
    ASSERT_TRUE(WaitForBee());
    engine::SceneObject* hand = gm->hintHand;
    ASSERT_NE(hand, nullptr);
    // Checks just before and just after the 3 s wait: hidden at 2.9 s, shown at 3.1 s.
    Seconds(2.9);
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(0.2);
    ASSERT_TRUE(hand->ActiveSelf());
    const engine::Vec3 b = BeePosition() + GameManager::kHintStartOffset;
    // The hand is still at its start 0.1 s after it can first appear, so it rests there before it
    // glides.
    EXPECT_NEAR(hand->transform.Position().x, b.x, 1e-3);
    EXPECT_NEAR(hand->transform.Position().y, b.y, 1e-3);
    // After the first hint the next one waits longer, 8 s.
    EXPECT_EQ(gm->Hint().hintWaitTime, 8.0f);
    Seconds(1.5);  // the glide has ended
    const engine::Vec3 g = gm->GoalFlower()->GetTransform().Position() + GameManager::kHintGoalOffset;
    EXPECT_NEAR(hand->transform.Position().x, g.x, 1e-3);
    EXPECT_NEAR(hand->transform.Position().y, g.y, 1e-3);
    Grab();
    EXPECT_FALSE(hand->ActiveSelf());
}

TEST(BeeFlowerIds, EachListHoldsDifferentIdsOfTheTenKinds) {
    // Needs a running engine but no scene, so it is a plain test without the fixture.
    engine::Runtime rt;
    // 0 must give an empty list, 3 is the size of a row, and 10 uses up the whole range, so each
    // id from 0 to 9 appears once.
    for (int n : {0, 3, 10}) {
        for (int k = 0; k < 20; ++k) {
            // 99 lies outside the range, so a leftover entry would break the size check, and for n
            // = 0 the list would hold 1 instead of 0.
            std::vector<int> ids{99};  // what was there before is replaced
            GameManager::GenerateRandomNumbersList(n, ids);
            ASSERT_EQ(ids.size(), static_cast<std::size_t>(n));
            std::set<int> distinct(ids.begin(), ids.end());
            EXPECT_EQ(distinct.size(), ids.size());
            for (int id : ids) {
                EXPECT_GE(id, 0);
                EXPECT_LT(id, 10);
            }
        }
    }
}

// Combines the bee fixture with a test parameter. GoogleTest sets the parameter before it builds
// the fixture, so GetParam can be used in the constructor that loads the scene.
class BeeCameraTest : public BeeGameTest, public ::testing::WithParamInterface<ScreenCamera> {
  protected:
    BeeCameraTest() : BeeGameTest(GetParam().width, GetParam().height) {}
};

TEST_P(BeeCameraTest, SquarishScreensShowOneUnitMoreAndSitHigher) {
    ExpectMainCamera(GetParam());
}

// The ratios are about 1.33, 1.78 and 1.6. The first changes the camera, so the limit lies between
// 1.33 and 1.6, and 1280 by 800 guards the wide side of it.
INSTANTIATE_TEST_SUITE_P(Screens, BeeCameraTest,
                         ::testing::Values(ScreenCamera{1024, 768, 7.0f, 0.3f},
                                           ScreenCamera{1280, 720, 6.0f, 0.0f},
                                           ScreenCamera{1280, 800, 6.0f, 0.0f}));

}  // namespace
