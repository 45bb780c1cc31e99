/*
 * Plays the tool-sizing scene through injected touches and checks positions, scales, sorting
 * orders and counters after measured stretches of simulated time. A round brings three copies of
 * one tool in different sizes; a copy dragged over the box of its size is taken from the finger,
 * moves from the manager's new list to the old one, flies in and is counted off the round. When
 * none is left the next round follows about a second later, until the fifth opens the winning
 * screen. Most tests therefore load the scene and wait for a playable round before they touch
 * anything.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "game/game.h"
#include "game/minigames/mg15/box_component.h"
#include "game/minigames/mg15/game_manager.h"
#include "game/minigames/mg15/sort_item_component.h"
#include "game/minigames/mg15/sort_item_touch_component.h"
#include "game/screens/scene_changer.h"
#include "game/screens/winning_screen_controller.h"
#include "tests/game/autoplay_run.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg15;

// The real "Minigame15" scene with the built pictures, played with injected touches.
class ToolSizesTest : public GameFixture {
  protected:
    void Load(int width = 1280, int height = 720) {
        UseBuiltAssets();
        LoadMinigame(MinigameType::ToolSizes, width, height);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    };
    static engine::Vec3 Pos(const SortItemComponent* item) { return item->GetTransform().Position(); }
    static bool Draggable(const SortItemComponent* item) {
        return item->sortItemTouchComponent->IsActiveAndEnabled();
    }
    static engine::Vec3 DropPoint(const BoxComponent* box) {
        return box->ColliderComponent()->Bounds().center;
    }
    size_t Held() const {
        return gm->multiTouchManagerComponent->ActiveDraggableGameObjectByFingerIdList().size();
    }
    // Runs frames until the three copies of a round wait in their bubbles.
    std::vector<SortItemComponent*> WaitForRound() {
        for (int i = 0; i < 60 * 5; ++i) {
            bool ready = gm->newSortItemComponents.size() == 3;
            for (SortItemComponent* item : gm->newSortItemComponents) ready = ready && Draggable(item);
            if (ready) return gm->newSortItemComponents;
            Frames(1);
        }
        ADD_FAILURE() << "no playable round";
        return {};
    }
    SortItemComponent* OfSize(const std::vector<SortItemComponent*>& round, SizeType size) {
        for (SortItemComponent* item : round)
            if (item->Size() == size) return item;
        return nullptr;
    }
    BoxComponent* Box(SizeType s) { return gm->FindMatchingBoxComponent(s); }
    static float RootScale(const BoxComponent* box) { return box->Root()->transform.LocalScale().x; }

    GameManager* gm = nullptr;
};

// The screen and its camera, and how far under the view's top edge the copies pop in.
struct ScreenCase {
    ScreenCamera screen;
    float belowTop;
};
// Named by its screen size in test names (CTest lists the parameter's print).
void PrintTo(const ScreenCase& c, std::ostream* os) {
    ::PrintTo(c.screen, os);
}

class ToolSizesScreenTest : public ToolSizesTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ToolSizesScreenTest, CopiesOfThreeSizesPopInUnderTheTopEdge) {
    const ScreenCase c = GetParam();
    Load(c.screen.width, c.screen.height);
    ExpectMainCamera(c.screen);
    Frames(1);
    ASSERT_EQ(gm->newSortItemComponents.size(), 3u);
    std::vector<SortItemComponent*> round = gm->newSortItemComponents;
    std::set<SizeType> sizes;
    // The expected height is measured from the top of the view. At 1280x720 that is 0 + 6 - 3 = 3,
    // and at 1024x768 it is 1 + 7 - 4 = 4.
    const float top = c.screen.y + c.screen.halfHeight;
    for (size_t i = 0; i < round.size(); ++i) {
        SortItemComponent* item = round[i];
        sizes.insert(item->Size());
        const float expected = std::array<float, 3>{0.4f, 0.7f, 1.0f}[size_t(item->Size())];
        EXPECT_FLOAT_EQ(item->root->transform.LocalScale().x, expected);
        EXPECT_EQ(item->MatchingBoxComponent()->Size(), item->Size());
        EXPECT_NEAR(Pos(item).y, top - c.belowTop, 1e-4);
        // A copy lines up with the box of the same index, which need not be the box of its own
        // size; the match goes by size alone.
        EXPECT_NEAR(Pos(item).x, gm->boxComponents[i]->GetTransform().Position().x, 1e-4);
        EXPECT_TRUE(item->BubbleShown());
        EXPECT_EQ(item->SortingOrder(), item->DefaultSortingOrder());
        EXPECT_EQ(gm->multiTouchManagerComponent->DraggableGameObjects()[i], item->sortItemTouchComponent);
        EXPECT_FALSE(Draggable(item));
    }
    EXPECT_EQ(sizes.size(), 3u);
    // Each copy pops in 0.3 s after the one before and can be picked up once it has.
    Seconds(0.72);
    EXPECT_TRUE(Draggable(round[0]));
    EXPECT_FALSE(Draggable(round[1]));
    // The third copy follows the first by two gaps of 0.3 s, so if the first is ready by 0.72 s,
    // the third is ready by 1.32 s.
    Seconds(0.6);
    EXPECT_TRUE(Draggable(round[2]));
    EXPECT_NEAR(round[2]->GetTransform().LocalScale().x, 1.0f, 1e-4);
}

// The wide case sees from -6 to 6, the squarish one from 1 - 7 = -6 to 1 + 7 = 8, so the extra
// height is all added at the top.
INSTANTIATE_TEST_SUITE_P(WideAndSquarish, ToolSizesScreenTest,
                         ::testing::Values(ScreenCase{{1280, 720, 6.0f, 0.0f}, 3.0f},
                                           ScreenCase{{1024, 768, 7.0f, 1.0f}, 4.0f}));

TEST_F(ToolSizesTest, ACopyOverItsOwnBoxFliesInWithoutTheLiftAndTheBoxSwellsThenRests) {
    Load();
    std::vector<SortItemComponent*> round = WaitForRound();
    SortItemComponent* item = OfSize(round, SizeType::Medium);
    BoxComponent* own = Box(SizeType::Medium);
    BoxComponent* other = Box(SizeType::Large);
    const engine::Vec3 start = Pos(item);
    Touch(0, start, engine::TouchPhase::Began);
    EXPECT_EQ(Held(), 1u);
    EXPECT_FALSE(item->BubbleShown());
    EXPECT_EQ(item->SortingOrder(), item->DefaultSortingOrder() + 5);
    Seconds(0.3);
    EXPECT_NEAR(item->root->transform.LocalPosition().y, 0.1f, 1e-4);  // out of its bubble

    // Over another box nothing happens but that box swelling.
    MoveTo(start, DropPoint(other));
    EXPECT_TRUE(other->ItemInRange);
    EXPECT_FALSE(own->ItemInRange);
    Seconds(0.2);
    EXPECT_NEAR(RootScale(other), 1.05f, 1e-4);
    EXPECT_EQ(Held(), 1u);

    MoveTo(DropPoint(other), DropPoint(own));
    EXPECT_EQ(Held(), 0u);  // taken from the finger that is still down
    EXPECT_FALSE(Draggable(item));
    // The drag is over, so this flag is what keeps the box swollen during the flight; it is
    // cleared by the time the copy has landed.
    EXPECT_TRUE(own->ForceScaleUp);
    // The copy changes lists as soon as its box takes it, while it is still in the air. A list of
    // 2 therefore does not mean that one copy has landed.
    EXPECT_EQ(gm->newSortItemComponents.size(), 2u);
    EXPECT_EQ(gm->oldSortItemComponents.back(), item);
    Seconds(0.2);
    EXPECT_NEAR(RootScale(own), 1.05f, 1e-4);
    EXPECT_LT(RootScale(other), 1.05f);  // no drag over it any more
    // The copy flies in front at first and goes behind the box's front between 0.2 s and 0.35 s,
    // while it is still on its way.
    EXPECT_EQ(item->SortingOrder(), item->DefaultSortingOrder() + 5);
    Seconds(0.15);
    EXPECT_EQ(item->SortingOrder(), GameManager::kInBoxSortingOrder);  // behind the box's front
    // Stops on the very frame of landing, within 30 frames at most, because the shrink checks
    // below are timed from that moment.
    for (int f = 0; f < 30 && item->Object().Parent() != own->Root(); ++f) Frames(1);
    EXPECT_EQ(item->Object().Parent(), own->Root());  // landed: 0.6 s after it left the finger
    EXPECT_FALSE(own->ForceScaleUp);
    engine::Vec3 landing = GameManager::LandingPoint(*own);
    EXPECT_NEAR(Pos(item).x, landing.x, 1e-3);
    EXPECT_NEAR(Pos(item).y, landing.y, 1e-3);
    EXPECT_EQ(gm->itemsToSortInRound, 2);
    // Shrinking back at 1 per second.
    Seconds(0.03);
    // 1.05 - 0.03 gives 1.02; the tolerance of 0.02 covers a difference of one frame, about 0.017
    // at 1 per second. After 0.13 s in all the scale would have passed 1.0, so the exact check
    // that follows shows that it stops there.
    EXPECT_NEAR(RootScale(own), 1.05f - 0.03f, 0.02f);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(RootScale(own), 1.0f);
    Touch(0, DropPoint(own), engine::TouchPhase::Ended);  // the late lift changes nothing
    EXPECT_EQ(gm->itemsToSortInRound, 2);
}

TEST_F(ToolSizesTest, AWrongDropShakesAndReturnsAndADropElsewhereReturnsAtOnceBothIntoTheBubble) {
    Load();
    std::vector<SortItemComponent*> round = WaitForRound();
    SortItemComponent* item = OfSize(round, SizeType::Small);
    const engine::Vec3 start = Pos(item);
    struct Case {
        const char* what;
        engine::Vec3 drop;
        bool shakes;
    };
    // The same copy goes through both cases, so the second works only if the first put it back
    // fully. A wrong box is given 0.4 + 0.15 s for the shake and 0.25 s for the return, 0.8 s
    // together; a drop elsewhere gets the last 0.25 s alone.
    for (const Case c : {Case{"wrong box", DropPoint(Box(SizeType::Large)), true},
                         Case{"elsewhere", {-3.0f, 0.0f, 0.0f}, false}}) {
        SCOPED_TRACE(c.what);
        SlideOnto(Pos(item), c.drop);
        EXPECT_FALSE(Draggable(item));
        EXPECT_EQ(item->SortingOrder(), item->DefaultSortingOrder() + 4);
        // During the shake the copy hangs under a temporary WrongHolder, and it is back under the
        // manager's holder before it returns. One comparison serves both cases because a drop
        // elsewhere does not change the parent.
        EXPECT_EQ(item->Object().Parent() != gm->sortItemsHolder, c.shakes);
        if (c.shakes) {
            EXPECT_EQ(item->Object().Parent()->Name(), "WrongHolder");
            EXPECT_EQ(gm->FindUnsortedSortItemComponent() == item, false);  // the hint skips it
            Seconds(0.4);
            EXPECT_NEAR(Pos(item).x, c.drop.x, 1e-3);  // shaking where it was dropped
            Seconds(0.15);
            EXPECT_EQ(item->Object().Parent(), gm->sortItemsHolder);
        }
        Seconds(0.25);
        EXPECT_NEAR(Pos(item).x, start.x, 1e-4);
        EXPECT_NEAR(Pos(item).y, start.y, 1e-4);
        EXPECT_FLOAT_EQ(item->GetTransform().LocalRotation(), 0.0f);
        // The copy can be picked up again as soon as it is back; the full size of the bubble and
        // the resting place of the picture are checked only after another 0.5 s.
        EXPECT_TRUE(Draggable(item));
        EXPECT_TRUE(item->BubbleShown());
        EXPECT_EQ(item->SortingOrder(), item->DefaultSortingOrder());
        EXPECT_EQ(rt.Find("WrongHolder"), nullptr);
        EXPECT_EQ(gm->itemsToSortInRound, 3);
        Seconds(0.5);
        EXPECT_NEAR(item->bubbleTransform->transform.LocalScale().x, 1.0f, 1e-4);
        EXPECT_NEAR(item->root->transform.LocalPosition().y, 0.0f, 1e-4);  // back in its bubble
    }
}

TEST_F(ToolSizesTest, TwoFingersDragTwoCopiesAndEachBoxSwellsOnlyWhileADraggedCopyIsOverIt) {
    Load();
    std::vector<SortItemComponent*> round = WaitForRound();
    SortItemComponent* a = OfSize(round, SizeType::Small);
    SortItemComponent* b = OfSize(round, SizeType::Medium);
    BoxComponent* large = Box(SizeType::Large);
    BoxComponent* small = Box(SizeType::Small);
    const engine::Vec3 aStart = Pos(a), bStart = Pos(b);
    Touches({{1, aStart, engine::TouchPhase::Began}, {2, bStart, engine::TouchPhase::Began}});
    EXPECT_EQ(Held(), 2u);
    // a over the large box, b over the small one (neither its own).
    const engine::Vec3 aTo = DropPoint(large), bTo = DropPoint(small);
    // Both fingers move in the same call, a tenth of the way at a time, so the two drags really
    // overlap. The last step has t = 1 and ends on the targets themselves.
    for (int i = 1; i <= 10; ++i) {
        float t = float(i) / 10.0f;
        Touches({{1, aStart + (aTo - aStart) * t, engine::TouchPhase::Moved},
                 {2, bStart + (bTo - bStart) * t, engine::TouchPhase::Moved}});
    }
    EXPECT_NEAR(Pos(a).x, aTo.x, 1e-3);
    EXPECT_NEAR(Pos(b).x, bTo.x, 1e-3);
    // Hovering does not depend on a match: both wrong boxes are in range, while the medium one,
    // with no copy over it, is not.
    EXPECT_TRUE(large->ItemInRange);
    EXPECT_TRUE(small->ItemInRange);
    EXPECT_FALSE(Box(SizeType::Medium)->ItemInRange);
    // Both lifted away from every box: both return, and no box stays swollen.
    Touches({{1, {-3.0f, 1.5f, 0.0f}, engine::TouchPhase::Moved},
             {2, {3.0f, 1.5f, 0.0f}, engine::TouchPhase::Moved}});
    Touches({{1, {-3.0f, 1.5f, 0.0f}, engine::TouchPhase::Ended},
             {2, {3.0f, 1.5f, 0.0f}, engine::TouchPhase::Ended}});
    Seconds(0.3);
    for (BoxComponent* box : gm->boxComponents) {
        EXPECT_FALSE(box->ItemInRange);
        EXPECT_FLOAT_EQ(RootScale(box), 1.0f);
    }
    EXPECT_NEAR(Pos(a).x, aStart.x, 1e-4);
    EXPECT_NEAR(Pos(b).x, bStart.x, 1e-4);
}

TEST_F(ToolSizesTest, FiveToolsNeverRepeatTheNextComesASecondAfterTheThirdLandsThenTheWinningScreen) {
    Load();
    std::set<std::string> tools;
    for (int r = 0; r < 5; ++r) {
        std::vector<SortItemComponent*> round = WaitForRound();
        ASSERT_EQ(round.size(), 3u) << "round " << r;
        ASSERT_NE(round[0]->itemSprite->sprite, nullptr);
        // The sprite's name stands for the tool, so five different names at the end prove that no
        // tool came twice.
        tools.insert(round[0]->itemSprite->sprite->name);
        for (SortItemComponent* item : round)
            EXPECT_EQ(item->itemSprite->sprite, round[0]->itemSprite->sprite);
        for (SortItemComponent* item : round) {
            SlideOnto(Pos(item), DropPoint(item->MatchingBoxComponent()));
            Frames(2);
        }
        Seconds(0.6);  // the last one lands
        EXPECT_EQ(gm->itemsToSortInRound, 0);
        // With r counted from 0, the round in play is number r + 1. That still holds 0.9 s after
        // the landing wait, and by 1.1 s it is r + 2, which brackets the one-second pause. The
        // last pass has no next round to check.
        Seconds(0.9);
        EXPECT_EQ(gm->RoundsStarted(), r + 1);
        Seconds(0.2);
        if (r < 4) {
            EXPECT_EQ(gm->RoundsStarted(), r + 2);
        }
    }
    EXPECT_EQ(tools.size(), 5u);
    EXPECT_TRUE(gm->Completed());
    ASSERT_NE(WinningScreenController::Instance(), nullptr);
    // Without the overlay (a scene started on its own) the screen shows but does not move on.
    engine::SceneObject& win = WinningScreenController::Instance()->Object();
    ASSERT_GT(win.ChildCount(), 0);
    EXPECT_TRUE(win.Child(0)->ActiveSelf());
    // Every placed copy stays in its box: five per box, behind its front.
    EXPECT_EQ(gm->oldSortItemComponents.size(), 15u);
    // Five rounds with one copy per size give 15 copies, five to a box. A copy is counted for a
    // box only if it hangs under that box's root.
    for (BoxComponent* box : gm->boxComponents) {
        int inBox = 0;
        for (SortItemComponent* item : gm->oldSortItemComponents)
            if (item->Object().Parent() == box->Root()) {
                ++inBox;
                EXPECT_EQ(item->Size(), box->Size());
                EXPECT_EQ(item->SortingOrder(), 3);
            }
        EXPECT_EQ(inBox, 5);
    }
}

TEST_F(ToolSizesTest, TheHintShowsTheFirstWaitingCopyGoingToItsBoxAndAPickUpHidesIt) {
    Load();
    std::vector<SortItemComponent*> round = WaitForRound();
    engine::SceneObject* hand = gm->hintHand;
    // The hand appears between 2.9 s and 3.1 s after the round is playable; a pick-up sets the
    // following wait to 8 s.
    Seconds(2.9);
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(0.2);
    ASSERT_TRUE(hand->ActiveSelf());
    const engine::Vec3 start = Pos(round[0]) + GameManager::kHintStartOffset;
    EXPECT_NEAR(hand->transform.Position().x, start.x, 1e-3);
    EXPECT_NEAR(hand->transform.Position().y, start.y, 1e-3);
    Seconds(1.2);  // the glide is over
    const engine::Vec3 goal =
        round[0]->MatchingBoxComponent()->GetTransform().Position() + GameManager::kHintGoalOffset;
    EXPECT_NEAR(hand->transform.Position().x, goal.x, 1e-3);
    EXPECT_NEAR(hand->transform.Position().y, goal.y, 1e-3);
    // Touches the second copy while the hand is showing the first, so picking up a copy other than
    // the hinted one must end the hint too.
    Touch(0, Pos(round[1]), engine::TouchPhase::Began);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(gm->Hint().hintActive);
    EXPECT_FLOAT_EQ(gm->Hint().hintWaitTime, 8.0f);
}

// Through the real start-up: the strategy finishes the minigame by injected touches alone and the
// winning screen opens the next minigame in map order.
TEST(ToolSizesAutoplay, CompletesWithItsSoundsAndTheWinningScreenOpensTheNextMinigame) {
    AutoplayRun run("Minigame15");
    const std::set<std::string> heard = run.PlayHearing("Minigame15", "Minigame01", 60);
    ASSERT_FALSE(run.player.Completed().empty()) << run.out.str();
    EXPECT_EQ(run.player.Completed().front(), "Minigame15");
    EXPECT_NE(run.out.str().find("autoplay: Minigame15 completed in "), std::string::npos);
    EXPECT_EQ(AutoplayRun::CurrentScene(), "Minigame01");  // the next one in map order
    // A set holds a key once however often it was heard, so a count of 1 means at least once and 0
    // means the sound was missing.
    for (const char* key : {"bgSong4", "popBalloon1", "itemJumpToBox", "itemPlacedOk", "kidsExcited"})
        EXPECT_EQ(heard.count(key), 1u) << key;
}

}  // namespace
