/*
 * Plays the bus minigame through simulated touches and checks its rules: how the bus arrives, how
 * a picture is dragged, placed or sent back, and when the next round or the end comes. The fixture
 * loads the scene in its constructor and keeps the manager in gm, from which the tests read
 * pictures, slots and counters. Time passes through the Frames and Seconds calls, so timing checks
 * sit just before and just after a known delay. Tests that drag call WaitForRound first, because
 * the pictures become draggable some time after the load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/minigames/mg05/bus_controller.h"
#include "game/minigames/mg05/cart_controller.h"
#include "game/minigames/mg05/game_manager.h"
#include "game/minigames/mg05/shape_slot_controller.h"
#include "game/minigames/mg05/sort_item_controller.h"
#include "game/minigames/mg05/sort_item_touch_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg05;

// The real "Minigame05" scene, played with one finger. Only the cat's skeleton is given as an
// asset (pictures are not needed for the rules).
class BusShapesTest : public GameFixture {
  protected:
    // The scene loads during construction, so the screen size has to arrive as constructor
    // arguments, and gm is read after the load that creates the manager.
    explicit BusShapesTest(int width = 1280, int height = 720) {
        UseSkeletons({"cat_vehicle"});
        moveSteps = 12;
        LoadMinigame(MinigameType::BusShapes, width, height);
        gm = GameManager::Instance();
    }

    // Grabs, drags to `to`, holds there a frame and lifts.
    void DragOntoAndHold(SortItemController* item, engine::Vec3 to) {
        // The start is read before the grab, so the drag path begins where the picture rests.
        engine::Vec3 from = item->GetTransform().Position();
        Grab(item);
        MoveTo(from, to);
        // A picture over its own slot is taken during a Moved touch, so the lift that follows
        // finds it already placed.
        Touch(0, to, engine::TouchPhase::Moved);
        Touch(0, to, engine::TouchPhase::Ended);
    }
    // A picture without a touch component counts as not draggable, as does one whose component is
    // switched off during a glide.
    static bool Draggable(SortItemController* item) {
        auto* touch = item->Object().GetComponent<SortItemTouchController>();
        return touch && touch->IsActiveAndEnabled();
    }
    const std::vector<ShapeSlotController*>& Slots() const { return gm->Bus()->ShapeSlotControllers(); }
    // Returns the first slot whose shape differs from the picture's, or null if none does.
    ShapeSlotController* OtherSlot(SortItemController* item) const {
        for (ShapeSlotController* s : Slots())
            if (s->SlotShape != item->Shape()) return s;
        return nullptr;
    }
    // This is the same transform a placed picture gets as its parent, so a drag to this point ends
    // right over the slot.
    static engine::Vec3 Goal(ShapeSlotController* slot) {
        return slot->SpriteTransform()->transform.Position();
    }
    // Frames until the bus has stopped and all three pictures of the round can be dragged.
    std::vector<SortItemController*> WaitForRound() {
        // Gives up after 600 frames, ten seconds at 60 frames a second, so a round that fails to
        // start cannot hang the test.
        for (int i = 0; i < 60 * 10; ++i) {
            // The count is part of the condition because an empty list would pass the loop below
            // without a single check.
            bool ready =
                gm->currentShapeItemsToSort.size() == 3 && !engine::Tween::IsTweening(&gm->Bus()->Object());
            for (SortItemController* item : gm->currentShapeItemsToSort) ready = ready && Draggable(item);
            if (ready) return gm->currentShapeItemsToSort;
            Frames(1);
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and an empty list goes back. Callers that check for three items stop there.
        ADD_FAILURE() << "no playable round";
        return {};
    }
    // Places the pictures one after another. The 0.35 s pause outlasts the 0.3 s glide into the
    // slot, so each picture has settled before the next is grabbed.
    void PlayRound(const std::vector<SortItemController*>& items) {
        for (SortItemController* item : items) {
            DragOntoAndHold(item, Goal(gm->SlotOfShape(*item)));
            Seconds(0.35);
        }
    }

    GameManager* gm = nullptr;
};

TEST_F(BusShapesTest, BusDrivesInFacingLeftAndEachRoundShowsThreeShapesOnBothSides) {
    engine::SceneObject& bus = gm->Bus()->Object();
    Frames(1);
    // A negative x scale mirrors the bus, which is how it faces left.
    EXPECT_LT(bus.transform.LocalScale().x, 0.0f);
    // Viewport x = 1 is the right edge of the view, so the expected start follows the camera
    // instead of a fixed world position. The tolerance of 0.3 leaves room for movement during the
    // frame already run.
    const float right = engine::Camera::Main()->ViewportToWorldPoint({1, 0, 0}).x;
    EXPECT_NEAR(bus.transform.Position().x, right + 3.0f, 0.3f);
    EXPECT_FLOAT_EQ(bus.transform.Position().y, -4.0f);
    std::vector<SortItemController*> items = WaitForRound();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NEAR(bus.transform.Position().x, GameManager::kBusStopX, 1e-4);
    // Sets make the check independent of the random order. A repeated shape would collapse into
    // one entry and the comparison with {0, 1, 2} would fail.
    std::set<int> itemShapes, slotShapes;
    for (std::size_t i = 0; i < items.size(); ++i) {
        itemShapes.insert(static_cast<int>(items[i]->Shape()));
        slotShapes.insert(static_cast<int>(Slots()[i]->SlotShape));
        EXPECT_EQ(items[i]->Object().Parent(), gm->itemsToSortTransform);  // out of its pop pivot
        // The places are 5 units apart around the middle: x = -5, 0 and 5 for i = 0, 1 and 2.
        EXPECT_NEAR(items[i]->GetTransform().LocalPosition().x, 5.0f * float(i) - 5.0f, 1e-4);
    }
    EXPECT_EQ(itemShapes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(slotShapes, (std::set<int>{0, 1, 2}));
}

TEST_F(BusShapesTest, ReleaseOutsideEverySlotGlidesBackAndCanBeGrabbedAgain) {
    SortItemController* item = WaitForRound()[1];
    const engine::Vec3 start = item->GetTransform().Position();
    const engine::Vec3 away{start.x - 2.0f, start.y - 1.0f, 0.0f};
    Grab(item);
    EXPECT_EQ(item->spriteRenderer->sortingOrder, SortItemTouchController::kDraggedOrder);
    MoveTo(start, away);
    Touch(0, away, engine::TouchPhase::Ended);
    // The picture is locked while it glides home, so it can't be caught halfway. After 0.36 s it
    // is back and unlocked.
    EXPECT_FALSE(Draggable(item));
    Seconds(0.36);
    EXPECT_NEAR(item->GetTransform().Position().x, start.x, 1e-3);
    EXPECT_NEAR(item->GetTransform().Position().y, start.y, 1e-3);
    EXPECT_TRUE(Draggable(item));
    EXPECT_EQ(item->spriteRenderer->sortingOrder, GameManager::kReturnedOrder);
    // A second grab shows that the first release left no stale focus or lock behind.
    Grab(item);
    EXPECT_EQ(SortItemTouchController::FocusItem(), &item->Object());
}

TEST_F(BusShapesTest, WrongSlotShakesWaitsHalfASecondGlidesBackAndUndoesTheHighlight) {
    SortItemController* item = WaitForRound()[0];
    ShapeSlotController* wrong = OtherSlot(item);
    const engine::Vec3 start = item->GetTransform().Position();
    engine::SceneObject* holder = gm->itemsToSortTransform;
    Grab(item);
    MoveTo(start, Goal(wrong));
    // Ten frames, about a sixth of a second, give the slot time to grow to its full hover size.
    Frames(10);
    EXPECT_NEAR(wrong->GrowPart()->transform.LocalScale().x, 1.02f, 1e-4);  // swelled while hovered
    Touch(0, Goal(wrong), engine::TouchPhase::Ended);
    ASSERT_NE(item->Object().Parent(), holder);
    // The holder is destroyed later in this test. A Ref turns false when that happens, where a raw
    // pointer would dangle.
    engine::Ref<engine::SceneObject> wrongHolder(item->Object().Parent());
    EXPECT_EQ(wrongHolder->Name(), "WrongHolder");
    // At 0.45 s the half-second wait is still running. Another 0.45 s makes 0.9 s, which covers
    // the rest of the wait and the glide home.
    Seconds(0.45);
    EXPECT_NEAR(item->GetTransform().Position().x, Goal(wrong).x, 0.05f);  // still shaking in place
    Seconds(0.45);
    EXPECT_EQ(item->Object().Parent(), holder);
    EXPECT_NEAR(item->GetTransform().Position().x, start.x, 1e-3);
    EXPECT_NEAR(item->GetTransform().Position().y, start.y, 1e-3);
    EXPECT_TRUE(Draggable(item));
    EXPECT_NEAR(wrong->GrowPart()->transform.LocalScale().x, 1.0f, 1e-4);
    // One more frame lets the destruction of the holder take effect before the Ref is tested.
    Frames(1);
    EXPECT_FALSE(wrongHolder);
    // A wrong drop does not count as a placement, so all three pictures remain to be sorted.
    EXPECT_EQ(gm->remainingItemsToSort, 3);
}

TEST_F(BusShapesTest, PictureSnapsIntoItsSlotWhileTheFingerIsStillDown) {
    SortItemController* item = WaitForRound()[2];
    ShapeSlotController* slot = gm->SlotOfShape(*item);
    const engine::Vec3 from = item->GetTransform().Position();
    Grab(item);
    MoveTo(from, Goal(slot));
    Touch(0, Goal(slot), engine::TouchPhase::Moved);
    EXPECT_FALSE(Draggable(item));
    // Losing the focus is what frees the picture from the finger: the later moves no longer reach
    // it.
    EXPECT_EQ(SortItemTouchController::FocusItem(), nullptr);
    EXPECT_EQ(item->Object().Parent(), slot->SpriteTransform());
    EXPECT_EQ(item->spriteRenderer->sortingOrder, GameManager::kPlacedOrder);
    Touch(0, from, engine::TouchPhase::Moved);  // the finger moves on: the picture stays
    Seconds(0.35);
    EXPECT_EQ(gm->remainingItemsToSort, 2);
    // The position is local to the slot, so x = 0 means the picture sits at the slot's centre.
    EXPECT_NEAR(item->GetTransform().LocalPosition().x, 0.0f, 1e-4);
    Touch(0, from, engine::TouchPhase::Ended);
    EXPECT_EQ(item->Object().Parent(), slot->SpriteTransform());
}

TEST_F(BusShapesTest, BusLeavesOneAndAHalfSecondsAfterTheLastPlacement) {
    std::vector<SortItemController*> items = WaitForRound();
    engine::SceneObject& bus = gm->Bus()->Object();
    DragOntoAndHold(items[0], Goal(gm->SlotOfShape(*items[0])));
    DragOntoAndHold(items[1], Goal(gm->SlotOfShape(*items[1])));
    Seconds(1.4);  // more than 1.5 s after the first placement would have fired the old wait
    DragOntoAndHold(items[2], Goal(gm->SlotOfShape(*items[2])));
    Seconds(0.3);  // the glide into the slot
    EXPECT_EQ(gm->remainingItemsToSort, 0);
    // The glide and this wait add up to 1.75 s after the last drop, and the next 0.1 s makes 1.85
    // s. The departure at 0.3 + 1.5 = 1.8 s falls between the two checks.
    Seconds(1.45);
    EXPECT_FALSE(engine::Tween::IsTweening(&bus));
    Seconds(0.1);
    EXPECT_TRUE(engine::Tween::IsTweening(&bus));
    Seconds(3.1);
    // Out on the left: the slots are emptied and the next bus comes in from the right.
    EXPECT_EQ(gm->RoundsStarted(), 2);
    for (ShapeSlotController* s : Slots()) EXPECT_EQ(s->SpriteTransform()->ChildCount(), 0);
    EXPECT_GT(bus.transform.Position().x, 0.0f);
}

TEST_F(BusShapesTest, FiveBusesThenTheWinningScreenAndNoSixthRound) {
    for (int r = 0; r < 5; ++r) {
        std::vector<SortItemController*> items = WaitForRound();
        ASSERT_EQ(items.size(), 3u) << "round " << r;
        EXPECT_EQ(gm->RoundsStarted(), r + 1);
        PlayRound(items);
    }
    // Placing the last picture is not yet the end: the wait of 1.5 s and the drive out come first.
    EXPECT_FALSE(gm->Completed());
    Seconds(1.5 + 3.1);
    EXPECT_TRUE(gm->Completed());
    EXPECT_EQ(gm->RoundsStarted(), 5);
    EXPECT_EQ(gm->numberOfRounds, 0);
    // An extra second would reveal a sixth round started late.
    Seconds(1.0);
    EXPECT_EQ(gm->RoundsStarted(), 5);
}

TEST_F(BusShapesTest, WhileOnePictureIsDraggedTheOthersCannotBeTaken) {
    std::vector<SortItemController*> items = WaitForRound();
    Grab(items[0]);
    ASSERT_EQ(SortItemTouchController::FocusItem(), &items[0]->Object());
    const engine::Vec3 other = items[1]->GetTransform().Position();
    // The finger goes right over the second picture while the first still holds the focus.
    Touch(0, other, engine::TouchPhase::Moved);
    Touch(0, other, engine::TouchPhase::Moved);
    EXPECT_EQ(SortItemTouchController::FocusItem(), &items[0]->Object());
    EXPECT_NEAR(items[1]->GetTransform().Position().x, other.x, 1e-4);
}

TEST_F(BusShapesTest, HintShowsTheFirstPictureAfterThreeSecondsAndAGrabHidesIt) {
    std::vector<SortItemController*> items = WaitForRound();
    engine::SceneObject* hand = gm->hintHand;
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->ActiveSelf());
    // That puts the hint clock at about 2.8 s, just short of its 3 s. The next 0.3 s takes it to
    // 3.1 s.
    Seconds(1.5);  // the hint started with the pops, about 1.3 s ago
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(0.3);
    EXPECT_TRUE(hand->ActiveSelf());
    SortItemController* first = gm->FirstWaitingItem();
    EXPECT_EQ(first, items[0]);
    EXPECT_NEAR(hand->transform.Position().y, first->GetTransform().Position().y + 0.5f, 0.2f);
    EXPECT_EQ(gm->Hint().hintWaitTime, 8.0f);
    Seconds(1.7);  // 0.3 s still, then a 1.3 s glide to the slot of the picture's shape
    const engine::Vec3 goal = Goal(gm->SlotOfShape(*first)) + engine::Vec3{1.0f, -1.0f, 0.0f};
    EXPECT_NEAR(hand->transform.Position().x, goal.x, 1e-3);
    EXPECT_NEAR(hand->transform.Position().y, goal.y, 1e-3);
    // Grabbing a picture other than the hinted one hides the hand too.
    Grab(items[1]);
    EXPECT_FALSE(hand->ActiveSelf());
}

TEST_F(BusShapesTest, OutOfRangeShapesAreClampedOrDefaulted) {
    std::vector<SortItemController*> items = WaitForRound();
    std::vector<std::string> warnings;
    engine::Log::SetDebugEnabled(true);
    // The sink writes into a local vector by reference, so it is replaced right after the one call
    // under test, before the vector goes out of scope.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    // The shapes are numbered 0 to 2, so 3 is the first value past the end.
    items[0]->SetItemShape(static_cast<ShapeType>(3));
    engine::Log::SetSink({});
    engine::Log::SetDebugEnabled(false);
    EXPECT_EQ(items[0]->Shape(), ShapeType::Circle);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Warning: Shape type set in SortItemController is not defined in enum",
                            "Warning: Defaulting to circle"}));

    engine::SceneObject* carts = rt.Find("Carts");
    ASSERT_NE(carts, nullptr);
    ASSERT_EQ(carts->ChildCount(), 3);
    std::set<int> shown;
    for (int i = 0; i < 3; ++i)
        shown.insert(static_cast<int>(carts->Child(i)->GetComponent<CartController>()->Shape()));
    EXPECT_EQ(shown, (std::set<int>{0, 1, 2}));
    CartController* cart = carts->Child(0)->GetComponent<CartController>();
    struct Case {
        int id;
        ShapeType shape;
    };
    // Carts treat bad numbers differently from pictures: -1 gives the circle and 3 the triangle,
    // the nearest ends of the range, while a picture given 3 falls back to the circle.
    for (Case c : {Case{-1, ShapeType::Circle}, Case{3, ShapeType::Triangle}, Case{1, ShapeType::Square}}) {
        cart->SetShape(c.id);
        EXPECT_EQ(cart->Shape(), c.shape) << c.id;
        EXPECT_FLOAT_EQ(cart->ShapeObject()->GetComponent<engine::SpriteRenderer>()->color.a, 1.0f);
    }
}

// The screen size is fixed when the scene loads in the constructor, so another size needs a
// fixture of its own.
class BusShapesScreenTest : public BusShapesTest {
  protected:
    BusShapesScreenTest() : BusShapesTest(1024, 768) {}
};

TEST_F(BusShapesScreenTest, SquarishScreenShowsOneMoreUnitAndSitsHigher) {
    // At 1024 by 768, a ratio of about 1.33, the view value is 7 instead of 6 and the camera
    // height 0.2 instead of 0.
    ExpectMainCamera({1024, 768, 7.0f, 0.2f});
}

TEST_F(BusShapesTest, WideScreenKeepsTheCamera) {
    ExpectMainCamera({1280, 720, 6.0f, 0.0f});
}

}  // namespace
