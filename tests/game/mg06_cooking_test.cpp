/*
 * Plays the cooking minigame by touch and checks how ingredients are requested, hinted, taken from
 * the moving shelves and dropped into the basket. Each test calls Load itself, which lets one test
 * start the scene more than once. The helpers then wait on the manager's state: a request must be
 * open and its ingredient well inside the shelves' window before a tap makes sense. Taking the
 * right ingredient closes the request and stops its shelf, and the next request sets things moving
 * again. Positions are read just before they are touched, because the shelves carry the
 * ingredients along.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/render/camera.h"
#include "engine/skeletal/skeleton_animation.h"
#include "engine/skeletal/skeleton_data.h"
#include "engine/tween/tween.h"
#include "game/minigames/mg06/basket_controller.h"
#include "game/minigames/mg06/bunny_controller.h"
#include "game/minigames/mg06/game_manager.h"
#include "game/minigames/mg06/garage_door_controller.h"
#include "game/minigames/mg06/shelf_controller.h"
#include "game/minigames/mg06/shelf_item_controller.h"
#include "game/minigames/mg06/shelf_item_touch_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg06;

// The real "Minigame06" scene, played with one finger. The bunny and cat skeletons are given as
// assets (pictures are not needed for the rules).
class CookingGameTest : public GameFixture {
  protected:
    // Returns void because ASSERT_NE needs that. The frame has to run before gm is used, as the
    // manager fills its shelves and requests during set-up.
    void Load(int width = 1280, int height = 720) {
        UseSkeletons({"bunny", "decorative_cat"});
        LoadMinigame(MinigameType::CookingIngredientSelecting, width, height);
        Frames(1);  // the manager's set-up runs before its first frame
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    }

    // Tests one point on each side of the ingredient at its own height. With the default margin
    // the ingredient is at least 1.5 units from the left and right edges, which leaves time to
    // touch it before it runs behind the wall.
    bool Inside(const ShelfItemController* item, float margin = 1.5f) const {
        engine::Vec3 p = item->GetTransform().Position();
        return gm->InsideShelvesWindow({p.x - margin, p.y}) && gm->InsideShelvesWindow({p.x + margin, p.y});
    }
    // Runs frames until a request is open and its ingredient runs well inside the window.
    ShelfItemController* WaitForGoalInSight() {
        for (int i = 0; i < 60 * 20; ++i) {
            // The order matters: GoalItem is tested for null before Inside dereferences it.
            if (gm->RequestOpen() && gm->GoalItem() && Inside(gm->GoalItem())) return gm->GoalItem();
            Frames(1);
        }
        ADD_FAILURE() << "no request in sight";
        return nullptr;
    }
    // Searches the children of the shelves, so an ingredient that has been lifted off is not found
    // and gives -1.
    int ShelfIndexOf(int id) const {
        std::vector<ShelfController*> shelves = gm->Shelves();
        for (std::size_t s = 0; s < shelves.size(); ++s)
            for (int i = 0; i < shelves[s]->Object().ChildCount(); ++i)
                if (shelves[s]->Object().Child(i)->GetComponent<ShelfItemController>()->ItemId() == id)
                    return static_cast<int>(s);
        return -1;
    }
    // Taps the requested ingredient and waits until the next request opens (or the game ends).
    void TapGoalAndWait() {
        ShelfItemController* goal = WaitForGoalInSight();
        ASSERT_NE(goal, nullptr);
        engine::Vec3 p = goal->GetTransform().Position();
        Touch(0, p, engine::TouchPhase::Began);
        Touch(0, p, engine::TouchPhase::Ended);
        // The request closes with the tap itself, so the loop below can't mistake the old request
        // for the next one.
        ASSERT_FALSE(gm->RequestOpen());
        // Waits up to 240 frames, four seconds. Completed is tested as well because no request
        // opens after the ninth.
        for (int i = 0; i < 60 * 4 && !gm->RequestOpen() && !gm->Completed(); ++i) Frames(1);
    }
    // The sign of the scale tells whether the picture in the bubble is mirrored: a negative x
    // means it is.
    float BubbleItemScaleX() const {
        return gm->bunnyController->BubbleController()->itemSpriteRenderer->GetTransform().LocalScale().x;
    }

    GameManager* gm = nullptr;
};

TEST_F(CookingGameTest, RequestsAreThreeFromEachOfTheFirstThreeShelvesAndNeverRepeat) {
    Load();
    std::vector<ShelfController*> shelves = gm->Shelves();
    ASSERT_EQ(shelves.size(), 3u);
    EXPECT_EQ(shelves[1]->moveDirection, -1);
    std::set<int> ids;
    for (ShelfItemController* item : gm->ShelfItems()) ids.insert(item->ItemId());
    // Three shelves of five make 15 ingredients. A picture used twice would make the set smaller.
    EXPECT_EQ(ids.size(), 15u);  // 15 different pictures of the 24

    std::vector<int> second;
    for (int i = 0; i < shelves[1]->Object().ChildCount(); ++i)
        second.push_back(shelves[1]->Object().Child(i)->GetComponent<ShelfItemController>()->ItemId());
    // Compared as lists, so the manager's record must match the shelf in order as well as in
    // content.
    EXPECT_EQ(gm->secondShelfItems, second);

    // All nine are still listed because no request has opened yet. Each request that opens takes
    // one off the list.
    ASSERT_EQ(gm->goalItems.size(), 9u);
    EXPECT_EQ(std::set<int>(gm->goalItems.begin(), gm->goalItems.end()).size(), 9u);
    std::array<int, 3> perShelf{};
    for (int id : gm->goalItems) {
        int s = ShelfIndexOf(id);
        // Must hold before s is used as an index, since an id found on no shelf gives -1.
        ASSERT_GE(s, 0);
        ++perShelf[static_cast<std::size_t>(s)];
    }
    EXPECT_EQ(perShelf, (std::array<int, 3>{3, 3, 3}));

    // The picking itself: of five per shelf, three are taken from the front five, four, three.
    std::vector<int> pool;
    for (int i = 0; i < 24; ++i) pool.push_back(i);
    // The picking is random, so it is repeated to make a rare bad draw more likely to show.
    for (int run = 0; run < 20; ++run) {
        std::vector<int> requests = gm->GenerateGoalObjectsList(pool);
        ASSERT_EQ(requests.size(), 9u);
        std::array<int, 3> counts{};
        for (int id : requests) {
            ASSERT_LT(id, 15);
            // With the pool in order, ids 0 to 4 belong to the first shelf, 5 to 9 to the second
            // and 10 to 14 to the third. Id 7 gives 7 / 5 = 1, the second shelf.
            ++counts[static_cast<std::size_t>(id / 5)];
        }
        EXPECT_EQ(counts, (std::array<int, 3>{3, 3, 3}));
    }
}

TEST_F(CookingGameTest, DoorOpensThenTheFirstRequestThenTheHintCycles) {
    Load();
    EXPECT_FALSE(gm->RequestOpen());
    Seconds(2.0);
    EXPECT_FALSE(gm->RequestOpen());
    // After two seconds the door is nearly up, yet the request still waits for it.
    EXPECT_GT(gm->garageDoorController->root->transform.LocalPosition().y, 5.0f);
    Seconds(0.3);  // 2.15 s after the start
    ASSERT_TRUE(gm->RequestOpen());
    EXPECT_FLOAT_EQ(gm->garageDoorController->root->transform.LocalPosition().y,
                    minigames::mg06::GarageDoorController::kOpenLocalY);
    // The open request has left the list, so eight of the nine remain.
    EXPECT_EQ(gm->goalItems.size(), 8u);
    ShelfItemController* goal = gm->GoalItem();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->ItemId(), gm->CurrentGoal);
    // The bubble is mirrored exactly for an ingredient of the second shelf.
    EXPECT_EQ(BubbleItemScaleX() < 0.0f, ShelfIndexOf(gm->CurrentGoal) == 1);

    // Hint: after 3 s, then 10 s on, 10 s off, 10 s on, 8 s off, 10 s on.
    struct Step {
        double wait;
        bool shown;
    };
    // The steps come in pairs around each change. From 0.15 s the checks fall at 2.85 and 3.25,
    // 12.85 and 13.25, 22.85 and 23.25, 32.85 and 33.25, 40.85 and 41.25 s, on either side of the
    // changes at 3, 13, 23, 33 and 41 s.
    const Step steps[] = {{2.7, false}, {0.4, true}, {9.6, true},  {0.4, false}, {9.6, false},
                          {0.4, true},  {9.6, true}, {0.4, false}, {7.6, false}, {0.4, true}};
    // The request opened 2.15 s after the start and 2.3 s have run, so 0.15 s of its time is
    // already gone.
    double t = 0.15;
    for (const Step& s : steps) {
        Seconds(s.wait);
        t += s.wait;
        EXPECT_EQ(goal->HintShown(), s.shown) << "at " << t << " s after the request";
    }
    EXPECT_EQ(gm->hintWaitTime, GameManager::kLaterHintWait);
}

TEST_F(CookingGameTest, TappingTheRequestedIngredientSendsItIntoTheBasket) {
    Load();
    ShelfItemController* goal = WaitForGoalInSight();
    ASSERT_NE(goal, nullptr);
    // The shelf is looked up before the press, because the press takes the ingredient off its
    // parent.
    engine::SceneObject* shelf = goal->ParentShelfGameObject();
    auto* conveyor = shelf->GetComponent<ShelfController>();
    // A Ref lets the test see the ingredient's destruction later without touching a dead object.
    engine::Ref<engine::SceneObject> item(&goal->Object());
    engine::Vec3 p = goal->GetTransform().Position();
    Touch(0, p, engine::TouchPhase::Began);
    EXPECT_EQ(item->Parent(), nullptr);  // lifted off at the press
    Touch(0, p, engine::TouchPhase::Ended);
    EXPECT_FALSE(gm->RequestOpen());
    EXPECT_EQ(gm->LastConveyorStopped(), conveyor);
    EXPECT_FALSE(conveyor->ConveyorActive);
    // With no request open, touch is switched off for the ingredients still listed, so a second
    // one can't be taken meanwhile.
    for (ShelfItemController* other : gm->ShelfItems())
        EXPECT_FALSE(other->Object().GetComponent<ShelfItemTouchController>()->Enabled());

    // The four left spread evenly along the loop.
    Seconds(0.7);
    ASSERT_EQ(shelf->ChildCount(), 4);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(shelf->Child(i)->ActiveSelf());
        xs.push_back(shelf->Child(i)->transform.LocalPosition().x);
    }
    // Child order need not follow position on a running loop, so the places are sorted before the
    // gaps are measured.
    std::sort(xs.begin(), xs.end());
    // The loop is 25 units long, so four ingredients stand 25 / 4 = 6.25 apart.
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 25.0f / 4, 0.05f);

    // It has landed in the basket and is gone; the next request opens and the shelf runs again.
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Parent(), gm->Basket()->SpriteGameObject());
    Seconds(0.5);
    EXPECT_FALSE(item);
    // Waits at most two seconds for the next request, which also restarts the stopped shelf.
    for (int i = 0; i < 120 && !gm->RequestOpen(); ++i) Frames(1);
    EXPECT_TRUE(gm->RequestOpen());
    EXPECT_EQ(gm->goalItems.size(), 7u);
    EXPECT_TRUE(conveyor->ConveyorActive);
}

// A held ingredient goes into the basket wherever it is let go, and at once when dragged into it.
TEST_F(CookingGameTest, HeldIngredientGoesToTheBasketOnReleaseOrOnEnteringIt) {
    for (bool intoBasket : {false, true}) {
        SCOPED_TRACE(intoBasket ? "dragged into the basket" : "released far away");
        // Loads the scene afresh for each case, since the first one uses up its request.
        Load();
        ShelfItemController* goal = WaitForGoalInSight();
        ASSERT_NE(goal, nullptr);
        engine::Vec3 p = goal->GetTransform().Position();
        // The finger comes down beside the shelves and slides onto the ingredient.
        Touch(0, {p.x, p.y + 1.4f, 0.0f}, engine::TouchPhase::Began);
        Touch(0, p, engine::TouchPhase::Moved);
        // The requested ingredient can be picked up by sliding onto it, without a press that
        // starts on it.
        ASSERT_TRUE(goal->Object().GetComponent<ShelfItemTouchController>()->focus);
        engine::Vec3 to = intoBasket ? gm->Basket()->Bounds().center : engine::Vec3{9.0f, 5.0f, 0.0f};
        // Ten equal steps make a real drag. The last has i = 10 and lands exactly on the target.
        for (int i = 1; i <= 10; ++i) Touch(0, p + (to - p) * (float(i) / 10), engine::TouchPhase::Moved);
        // Entering the basket closes the request while the finger is still down. Elsewhere it
        // stays open until the lift.
        EXPECT_EQ(gm->RequestOpen(), !intoBasket);
        Touch(0, to, engine::TouchPhase::Ended);
        EXPECT_FALSE(gm->RequestOpen());
        Seconds(0.65);
        EXPECT_EQ(goal->Object().Parent(), gm->Basket()->SpriteGameObject());
    }
}

TEST_F(CookingGameTest, PressingAWrongIngredientBlinksItSlidingOntoItDoesNot) {
    Load();
    ShelfItemController* goal = WaitForGoalInSight();
    ASSERT_NE(goal, nullptr);
    ShelfItemController* wrong = nullptr;
    // Keeps the last ingredient that is well in sight and more than 3 units from the requested one
    // in x, so the touch can't hit both.
    for (ShelfItemController* item : gm->ShelfItems())
        if (item != goal && Inside(item) &&
            std::fabs(item->GetTransform().Position().x - goal->GetTransform().Position().x) > 3.0f)
            wrong = item;
    ASSERT_NE(wrong, nullptr);
    engine::Vec3 w = wrong->GetTransform().Position();
    // Slide onto it from an empty spot of the wall: nothing.
    Touch(0, {w.x, w.y + 1.4f, 0.0f}, engine::TouchPhase::Began);
    Touch(0, w, engine::TouchPhase::Moved);
    EXPECT_FALSE(wrong->animator->Enabled());
    Touch(0, w, engine::TouchPhase::Ended);
    // Press on it: it blinks, stays on its shelf, and the blink switches itself off at its end.
    w = wrong->GetTransform().Position();
    Touch(0, w, engine::TouchPhase::Began);
    EXPECT_TRUE(wrong->animator->Enabled());
    EXPECT_TRUE(wrong->animator->IsInState("wrong_item"));
    Touch(0, w, engine::TouchPhase::Ended);
    // Unlike the requested ingredient, a wrong one keeps its parent when pressed.
    EXPECT_NE(wrong->Object().Parent(), nullptr);
    EXPECT_TRUE(gm->RequestOpen());
    Seconds(0.6);
    EXPECT_FALSE(wrong->animator->Enabled());
}

TEST_F(CookingGameTest, IngredientBehindTheWallCannotBeTouched) {
    Load();
    WaitForGoalInSight();
    ShelfItemController* goal = nullptr;
    // Waits up to 12 s for the requested ingredient to run out of the window. It must still be
    // active and within 12 units of the middle, so that it is the wall and not a hidden object
    // that stops the tap.
    for (int i = 0; i < 60 * 12 && !goal; ++i) {
        ShelfItemController* g = gm->GoalItem();
        engine::Vec3 p = g->GetTransform().Position();
        if (g->Object().ActiveInHierarchy() && !gm->InsideShelvesWindow({p.x, p.y}) && std::fabs(p.x) < 12.0f)
            goal = g;
        else
            Frames(1);
    }
    ASSERT_NE(goal, nullptr);
    engine::Vec3 p = goal->GetTransform().Position();
    Touch(0, p, engine::TouchPhase::Began);
    Touch(0, p, engine::TouchPhase::Ended);
    // A tap that got through would have closed the request and taken the ingredient off its shelf.
    EXPECT_TRUE(gm->RequestOpen());
    EXPECT_NE(goal->Object().Parent(), nullptr);
}

TEST_F(CookingGameTest, NineRequestsCompleteTheGameWithTheBubbleMirroredForTheSecondShelf) {
    Load();
    for (int round = 0; round < 9; ++round) {
        SCOPED_TRACE(round);
        ASSERT_FALSE(gm->Completed());
        // The bubble and the goal are compared once a request is open, so the wait has to come
        // first.
        WaitForGoalInSight();
        // Compares two truth values, so a bubble mirrored for the wrong shelf fails just like one
        // not mirrored for the second.
        EXPECT_EQ(BubbleItemScaleX() < 0.0f, ShelfIndexOf(gm->CurrentGoal) == 1);
        TapGoalAndWait();
    }
    EXPECT_TRUE(gm->Completed());
    EXPECT_EQ(gm->RequestsMade(), 9);
    // With nothing left to request, the shelves stand still.
    for (ShelfController* shelf : gm->Shelves()) EXPECT_FALSE(shelf->ConveyorActive);
}

TEST_F(CookingGameTest, CameraIsSetToHalfHeightEightAndRaisedOnSquarishScreens) {
    // The wide screen gets a view value of 7 at height 0, the squarish one 8 at height 1. Each
    // size needs its own load.
    for (const ScreenCamera& c : {ScreenCamera{1280, 720, 7.0f, 0.0f}, ScreenCamera{1024, 768, 8.0f, 1.0f}}) {
        Load(c.width, c.height);
        ExpectMainCamera(c);
    }
}

// The bunny appears dressed in its hat and dress, the decorative cat in its own, both idling.
TEST_F(CookingGameTest, BunnyAndCatWearTheirSkinsAndIdle) {
    Load();
    struct Case {
        engine::SkeletonAnimation* spine;
        std::vector<const char*> skins;
    };
    auto* cat = rt.Find("DecorativeCat");
    ASSERT_NE(cat, nullptr);
    const Case cases[] = {
        {gm->bunnyController->SpineBunnyController()->skeletonAnimation, {"hat8", "dress7"}},
        {cat->GetComponent<engine::SkeletonAnimation>(), {"dress2", "hat4"}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.spine, nullptr);
        EXPECT_TRUE(c.spine->Object().ActiveInHierarchy());
        const engine::Skin* worn = c.spine->GetSkeleton()->GetSkin();
        ASSERT_NE(worn, nullptr);
        // Both characters wear a single skin merged from several, so its name says nothing about
        // the parts. The loop below checks the contents instead.
        EXPECT_EQ(worn->Name(), "combinedSkin");
        for (const char* name : c.skins) {
            const engine::Skin* skin = c.spine->Data()->FindSkin(name);
            ASSERT_NE(skin, nullptr) << name;
            // Each attachment of a part must turn up in the merged skin under the same slot and
            // name. A part left out, or overwritten by the other, would fail here.
            for (const engine::Skin::Entry& e : skin->Entries())
                EXPECT_EQ(worn->GetAttachment(e.slot, e.name), e.attachment) << name;
        }
        // Track 0 must have an animation before its name can be read.
        ASSERT_NE(c.spine->State()->GetCurrent(0), nullptr);
        EXPECT_EQ(c.spine->State()->GetCurrent(0)->AnimationName(), "idle_blink");
    }
}

}  // namespace
