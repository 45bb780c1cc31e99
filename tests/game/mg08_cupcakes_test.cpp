#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeletal/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/minigames/mg08/bubble_controller.h"
#include "game/minigames/mg08/cupcake_controller.h"
#include "game/minigames/mg08/cupcake_touch_controller.h"
#include "game/minigames/mg08/dispenser_controller.h"
#include "game/minigames/mg08/game_manager.h"
#include "game/minigames/mg08/kid_controller.h"
#include "game/minigames/mg08/topping_controller.h"
#include "game/minigames/mg08/topping_touch_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg08;

// The real "Minigame08" scene, played with one finger. Only the kid skeleton is given as an asset.
class CupcakesTest : public GameFixture {
  protected:
    void Load(int width = 1280, int height = 720) {
        UseSkeletons({"kid"});
        LoadMinigame(MinigameType::Cupcakes, width, height);
        Started();
    }
    // The scene again, from its start.
    void Reload() {
        rt.LoadSceneNow("Minigame08");
        Started();
    }
    void Started() {
        gm = GameManager::Instance();
        Frames(1);  // the first customer is on the way
    }

    void DragTo(engine::SceneObject* obj, engine::Vec3 to) { DragOnto(obj->transform.Position(), to); }
    static bool Touchable(engine::SceneObject* scoop) {
        auto* t = scoop ? scoop->GetComponent<ToppingTouchController>() : nullptr;
        return t && t->IsActiveAndEnabled();
    }
    // Runs until the cupcake has popped up and every scoop can be dragged.
    void WaitForPlayable() {
        for (int i = 0; i < 60 * 12; ++i) {
            engine::SceneObject* c = gm->CurrentCupcake();
            bool ready = c && !engine::Tween::IsTweening(c) && !gm->currentCupcakeGoal.empty();
            for (int s = 0; ready && s < gm->dispenser->SpawnCount(); ++s)
                if (engine::SceneObject* scoop = gm->dispenser->ScoopAt(s))
                    ready = Touchable(scoop) && !engine::Tween::IsTweening(scoop);
            if (ready) return;
            Frames(1);
        }
        ADD_FAILURE() << "no playable round";
    }
    engine::SceneObject* ScoopOfColor(int id) const { return gm->dispenser->GetDefinedTopping(id); }
    engine::SceneObject* WrongScoop() const {
        for (int s = 0; s < gm->dispenser->SpawnCount(); ++s)
            if (engine::SceneObject* scoop = gm->dispenser->ScoopAt(s))
                if (scoop->GetComponent<ToppingController>()->TypeId() != gm->currentCupcakeGoal.front())
                    return scoop;
        return nullptr;
    }
    CupcakeController* Cupcake() const { return gm->CurrentCupcake()->GetComponent<CupcakeController>(); }
    // Places every wanted scoop in order and waits for the last one to land.
    void FillCupcake() {
        while (!gm->currentCupcakeGoal.empty()) {
            DragTo(ScoopOfColor(gm->currentCupcakeGoal.front()), gm->CupcakeDropPoint());
            Seconds(0.5);
        }
    }
    void ServeCustomer() {
        WaitForPlayable();
        FillCupcake();
        engine::SceneObject* c = gm->CurrentCupcake();
        DragTo(c, gm->FeedingPoint());
        Seconds(0.9 + 2.5 + 0.85);  // eating, waiting, leaving
    }
    bool BubbleShown() const { return gm->kid->bubbleController->Shown(); }

    GameManager* gm = nullptr;
};

TEST_F(CupcakesTest, RightScoopsStackInOrderAndTheBubbleClosesWithTheLast) {
    Load();
    WaitForPlayable();
    const std::vector<int> goal = gm->currentCupcakeGoal;
    ASSERT_GE(goal.size(), 1u);
    ASSERT_LE(goal.size(), 3u);
    EXPECT_EQ(std::set<int>(goal.begin(), goal.end()).size(), goal.size());  // all different
    // The bubble shows the whole goal, the cupcake has it stacked but hidden.
    EXPECT_TRUE(BubbleShown());
    EXPECT_EQ(gm->kid->bubbleController->cupcakeController->ToppingsLoad, goal);
    CupcakeController* cupcake = Cupcake();
    EXPECT_EQ(cupcake->ToppingsLoad, goal);
    for (std::size_t i = 0; i < goal.size(); ++i) {
        engine::SceneObject* t = cupcake->toppings->Child(static_cast<int>(i));
        EXPECT_FALSE(t->ActiveSelf());
        EXPECT_FLOAT_EQ(t->transform.LocalPosition().y, static_cast<float>(i));  // one unit apart
        EXPECT_EQ(t->GetComponent<engine::SpriteRenderer>()->sortingOrder,
                  cupcake->toppings->Child(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder + int(i));
    }
    auto* cupcakeTouch = gm->CurrentCupcake()->GetComponent<CupcakeTouchController>();
    for (std::size_t i = 0; i < goal.size(); ++i) {
        engine::Ref<engine::SceneObject> scoop(ScoopOfColor(goal[i]));
        DragTo(scoop.Get(), gm->CupcakeDropPoint());
        // Taken over the cupcake before the lift; the bubble closes with the last one only.
        EXPECT_FALSE(Touchable(scoop.Get()));
        EXPECT_EQ(gm->currentCupcakeGoal.size(), goal.size() - i - 1);
        EXPECT_EQ(BubbleShown(), i + 1 < goal.size());
        EXPECT_FALSE(cupcakeTouch->Enabled());
        Seconds(0.45);
        EXPECT_FALSE(scoop);  // landed and replaced by the stacked topping
        EXPECT_EQ(cupcake->toppingsShown, static_cast<int>(i + 1));
        EXPECT_TRUE(cupcake->toppings->Child(static_cast<int>(i))->ActiveSelf());
    }
    EXPECT_TRUE(cupcakeTouch->Enabled());  // ready to feed
}

TEST_F(CupcakesTest, OutOfOrderScoopShakesFallsAndRisesAgainWithTheGoalUnchanged) {
    Load();
    gm->currentCupcakeGoal = {0, 2};  // the customer is still on the way: a two-scoop goal
    WaitForPlayable();
    engine::SceneObject* scoop = WrongScoop();
    ASSERT_NE(scoop, nullptr);
    engine::SceneObject* spawn = scoop->Parent();
    const std::vector<int> goal = gm->currentCupcakeGoal;
    DragTo(scoop, gm->CupcakeDropPoint());
    EXPECT_FALSE(Touchable(scoop));
    Seconds(0.45);  // flown onto the cupcake: now shaking under a holder
    ASSERT_EQ(scoop->Parent()->Name(), "WrongHolder");
    EXPECT_NEAR(scoop->transform.Position().y, Cupcake()->NextToppingPosition().y, 0.05f);
    Seconds(0.3 + 0.25);  // shaken, then fallen off the bottom
    EXPECT_EQ(scoop->Parent(), spawn);
    EXPECT_EQ(rt.Find("WrongHolder"), nullptr);
    EXPECT_EQ(scoop->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              engine::MaskInteraction::VisibleOutsideMask);
    Seconds(0.55);  // risen out of the dispenser again
    EXPECT_NEAR(scoop->transform.LocalPosition().y, DispenserController::kRiseY, 1e-3);
    EXPECT_TRUE(Touchable(scoop));
    EXPECT_EQ(gm->currentCupcakeGoal, goal);
    EXPECT_EQ(Cupcake()->toppingsShown, 0);
}

// A lift anywhere but on the cupcake, or a touch the system takes away, drops the scoop.
TEST_F(CupcakesTest, ScoopLetGoBesideTheCupcakeFallsAtOnceAndRisesAgain) {
    Load();
    for (engine::TouchPhase end : {engine::TouchPhase::Ended, engine::TouchPhase::Canceled}) {
        SCOPED_TRACE(end == engine::TouchPhase::Ended ? "lifted" : "canceled");
        WaitForPlayable();
        engine::SceneObject* scoop = ScoopOfColor(gm->currentCupcakeGoal.front());
        engine::Vec3 rest = scoop->transform.Position();
        // Grabbed at touch-down already; dragged in front at z -2.
        Touch(0, rest, engine::TouchPhase::Began);
        EXPECT_EQ(ToppingTouchController::FocusItem(), scoop);
        engine::Vec3 away{rest.x + 1.0f, 3.5f, 0.0f};
        MoveTo(rest, away);
        EXPECT_FLOAT_EQ(scoop->transform.Position().z, ToppingTouchController::kDragZ);
        EXPECT_EQ(scoop->GetComponent<engine::SpriteRenderer>()->maskInteraction,
                  engine::MaskInteraction::None);
        Touch(0, away, end);
        EXPECT_EQ(ToppingTouchController::FocusItem(), nullptr);
        // It drops off the bottom of the screen at once (0.2 s), then rises out of its tub again.
        float lowest = away.y;
        for (int i = 0; i < 18; ++i) {
            Frames(1);
            lowest = std::min(lowest, scoop->transform.Position().y);
        }
        EXPECT_LT(lowest, -6.0f - 1.0f);  // below the screen, on its way to 3 units under it
        Seconds(0.6);
        EXPECT_NEAR(scoop->transform.Position().x, rest.x, 1e-4);
        EXPECT_NEAR(scoop->transform.Position().y, rest.y, 1e-3);
        EXPECT_TRUE(Touchable(scoop));
        EXPECT_EQ(Cupcake()->toppingsShown, 0);
    }
}

TEST_F(CupcakesTest, WhileAScoopIsHeldOtherScoopsAndTheCupcakeIgnoreTouches) {
    Load();
    gm->currentCupcakeGoal = {1, 3, 0};
    WaitForPlayable();
    engine::SceneObject* held = gm->dispenser->ScoopAt(0);
    engine::SceneObject* other = gm->dispenser->ScoopAt(1);
    engine::Vec3 otherRest = other->transform.Position();
    Touch(0, held->transform.Position(), engine::TouchPhase::Began);
    MoveTo(held->transform.Position(), otherRest);
    EXPECT_EQ(ToppingTouchController::FocusItem(), held);
    EXPECT_NEAR(other->transform.Position().x, otherRest.x, 1e-4);  // passed over, not taken
    Touch(0, otherRest, engine::TouchPhase::Ended);
    EXPECT_EQ(ToppingTouchController::FocusItem(), nullptr);

    // A cupcake is only picked up on a move, never on the press.
    Seconds(1.0);  // the dropped scoop is back
    FillCupcake();
    Seconds(0.5);
    engine::SceneObject* cupcake = gm->CurrentCupcake();
    engine::Vec3 at = cupcake->transform.Position();
    Touch(0, at, engine::TouchPhase::Began);
    EXPECT_EQ(CupcakeTouchController::FocusItem(), nullptr);
    Touch(0, at, engine::TouchPhase::Moved);
    EXPECT_EQ(CupcakeTouchController::FocusItem(), cupcake);
}

TEST_F(CupcakesTest, FullCupcakeFeedsTheKidWhetherDroppedOnHimOrReleasedAnywhere) {
    Load();
    for (bool onKid : {true, false}) {
        SCOPED_TRACE(onKid ? "dropped on the kid" : "released beside the cupcake");
        if (!onKid) Reload();
        WaitForPlayable();
        FillCupcake();
        engine::Ref<engine::SceneObject> cupcake(gm->CurrentCupcake());
        engine::Vec3 from = cupcake->transform.Position();
        engine::Vec3 to = onKid ? gm->FeedingPoint() : from + engine::Vec3{0.5f, 1.0f, 0.0f};
        Touch(0, from, engine::TouchPhase::Began);
        Touch(0, from, engine::TouchPhase::Moved);
        Touch(0, from + (to - from) * 0.1f, engine::TouchPhase::Moved);
        EXPECT_FLOAT_EQ(cupcake->transform.Position().z, CupcakeTouchController::kDragZ);
        MoveTo(from + (to - from) * 0.1f, to);
        // Over the kid it is taken before the lift.
        EXPECT_EQ(CupcakeTouchController::FocusItem() == nullptr, onKid);
        Touch(0, to, engine::TouchPhase::Ended);
        auto* spine = gm->kid->Object().GetComponentInChildren<engine::SkeletonAnimation>();
        EXPECT_EQ(spine->State()->GetCurrent(0)->AnimationName(), "open_mouth");
        Seconds(0.85);
        EXPECT_FALSE(cupcake);
        EXPECT_EQ(spine->State()->GetCurrent(0)->AnimationName(), "eating");
        EXPECT_EQ(gm->CustomersServed(), 1);
        const float y = gm->kid->GetTransform().Position().y;
        Seconds(3.1 - 0.85);  // cheering
        EXPECT_FLOAT_EQ(gm->kid->GetTransform().Position().y, y);
        Seconds(0.65);  // leaving downwards
        EXPECT_LT(gm->kid->GetTransform().Position().y, y - 3.0f);
    }
}

TEST_F(CupcakesTest, FiveDifferentCustomersThenTheWinningScreen) {
    Load();
    EXPECT_EQ(gm->kidList.size(), 17u);  // the first has come
    std::set<int> all(gm->kidList.begin(), gm->kidList.end());
    all.insert(gm->SkinsShown().front());
    EXPECT_EQ(all.size(), 18u);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 18);
    for (int i = 0; i < GameManager::MaxRoundsToPlay; ++i) {
        EXPECT_FALSE(gm->Completed()) << i;
        ServeCustomer();
    }
    EXPECT_TRUE(gm->Completed());
    EXPECT_EQ(gm->CustomersServed(), 5);
    const std::vector<int>& skins = gm->SkinsShown();
    ASSERT_EQ(skins.size(), 5u);
    EXPECT_EQ(std::set<int>(skins.begin(), skins.end()).size(), 5u);
}

TEST_F(CupcakesTest, HintShowsTheWantedScoopAndStaysAwayAfterAMissUntilTheNextRightScoop) {
    Load();
    gm->currentCupcakeGoal = {3, 1};
    WaitForPlayable();
    engine::SceneObject* hand = gm->hintHand;
    ASSERT_NE(hand, nullptr);
    Seconds(3.1);
    ASSERT_TRUE(hand->ActiveSelf());
    engine::Vec3 wanted = ScoopOfColor(3)->transform.Position();
    EXPECT_NEAR(hand->transform.Position().x, wanted.x + 1.0f, 1e-3);
    EXPECT_NEAR(hand->transform.Position().y, wanted.y, 1e-3);
    // A miss: the grab hides the hand, and nothing brings it back.
    engine::SceneObject* scoop = ScoopOfColor(3);
    DragTo(scoop, {0.0f, 4.0f, 0.0f});
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(12.0);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(gm->Hint().Running());
    // A right scoop restarts it: 8 s later it shows the next one.
    DragTo(ScoopOfColor(3), gm->CupcakeDropPoint());
    Seconds(0.4 + 7.9);
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_NEAR(hand->transform.Position().x, ScoopOfColor(1)->transform.Position().x + 1.0f, 1e-3);
}

TEST_F(CupcakesTest, OneColourGoalUsesOneSpawnPointAndTheOthersTakeNoTime) {
    Load();
    gm->currentCupcakeGoal = {2};
    Seconds(1.4);  // the kid has risen, the bubble is up: the scoop starts to rise now
    int filled = 0;
    for (int s = 0; s < gm->dispenser->SpawnCount(); ++s) filled += gm->dispenser->ScoopAt(s) ? 1 : 0;
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(gm->dispenser->currentToppings, std::vector<int>{2});
    EXPECT_EQ(gm->CurrentCupcake(), nullptr);
    Seconds(0.5 + 0.1);  // one scoop's 0.5 s, a frame, and the cupcake pops
    ASSERT_NE(gm->CurrentCupcake(), nullptr);
    // One right scoop finishes the cupcake and closes the bubble.
    Seconds(0.7);
    DragTo(ScoopOfColor(2), gm->CupcakeDropPoint());
    EXPECT_FALSE(BubbleShown());
    EXPECT_TRUE(gm->currentCupcakeGoal.empty());
}

TEST_F(CupcakesTest, SquarishScreenWidensTheCameraAndRaisesIt) {
    for (const ScreenCamera& c : {ScreenCamera{1024, 768, 7.0f, 0.5f}, ScreenCamera{1280, 720, 6.0f, 0.0f},
                                  ScreenCamera{1280, 800, 6.0f, 0.0f}}) {
        SCOPED_TRACE(testing::PrintToString(c));
        rt.SetScreenSize(c.width, c.height);
        if (!gm)
            Load(c.width, c.height);
        else
            Reload();
        ExpectMainCamera(c);
    }
}

}  // namespace
