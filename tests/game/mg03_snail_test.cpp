#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/render/camera.h"
#include "engine/skeletal/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/minigames/mg03/game_manager.h"
#include "game/minigames/mg03/snail_spine_controller.h"
#include "game/minigames/mg03/sort_item_controller.h"
#include "game/minigames/mg03/sort_item_touch_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg03;

// The real "Minigame03" scene, played with one finger. Only the snail skeleton is given as an
// asset (pictures are not needed for the rules).
class SnailGameTest : public GameFixture {
  protected:
    SnailGameTest() {
        UseSkeletons({"snail"});
        moveSteps = 12;
        LoadMinigame(MinigameType::SnailScooterColors);
        gm = GameManager::Instance();
    }

    bool Draggable(SortItemController* item) const {
        auto* touch = item->Object().GetComponent<SortItemTouchController>();
        return touch && touch->IsActiveAndEnabled();
    }
    // Runs frames until all three items of a round can be dragged and their snails are there.
    std::vector<GameManager::Pairing> WaitForRound() {
        for (int i = 0; i < 60 * 10; ++i) {
            std::vector<GameManager::Pairing> p = gm->Pairings();
            bool ready = p.size() == 3 && gm->Snails->ChildCount() == 3 &&
                         !engine::Tween::IsTweening(gm->Snails->Child(2));
            for (auto& pair : p) ready = ready && Draggable(pair.item);
            if (ready) return p;
            Frames(1);
        }
        ADD_FAILURE() << "no playable round";
        return {};
    }
    SnailSpineController* OtherSnail(const GameManager::Pairing& pair) const {
        for (int i = 0; i < gm->Snails->ChildCount(); ++i) {
            auto* s = gm->Snails->Child(i)->GetComponent<SnailSpineController>();
            if (s != pair.snail) return s;
        }
        return nullptr;
    }
    // Places every item of the round on its snail; returns the last item placed.
    engine::Ref<engine::SceneObject> PlayRound(std::vector<GameManager::Pairing> round) {
        engine::Ref<engine::SceneObject> last;
        for (auto& pair : round) {
            last = engine::Ref<engine::SceneObject>(&pair.item->Object());
            DragOnto(pair.item, GameManager::LandingPoint(*pair.snail));
        }
        return last;
    }
    void UntilInactive(const engine::Ref<engine::SceneObject>& obj) {
        for (int i = 0; i < 60 && obj && obj->ActiveSelf(); ++i) Frames(1);
    }

    GameManager* gm = nullptr;
};

TEST_F(SnailGameTest, ItemSnapsDuringTheDragOnlyOntoItsOwnSnail) {
    std::vector<GameManager::Pairing> round = WaitForRound();
    ASSERT_EQ(round.size(), 3u);
    GameManager::Pairing pair = round[0];
    SnailSpineController* wrong = OtherSnail(pair);
    engine::Vec3 start = pair.item->GetTransform().Position();
    Grab(pair.item);
    EXPECT_EQ(SortItemTouchController::FocusItem(), &pair.item->Object());
    EXPECT_FLOAT_EQ(pair.item->GetTransform().LocalPosition().z, SortItemController::kFrontZ);

    // Over another colour's snail nothing happens while the finger is down.
    engine::Vec3 overWrong = GameManager::LandingPoint(*wrong);
    MoveTo(start, overWrong);
    EXPECT_EQ(SortItemTouchController::FocusItem(), &pair.item->Object());
    EXPECT_EQ(pair.item->Object().Parent(), gm->SortItems);

    // Entering its own snail takes it at once, before any release.
    MoveTo(overWrong, GameManager::LandingPoint(*pair.snail));
    EXPECT_EQ(SortItemTouchController::FocusItem(), nullptr);
    EXPECT_FALSE(Draggable(pair.item));
    EXPECT_EQ(gm->roundItemsToSortLeft, 2);
    Seconds(0.3);
    EXPECT_EQ(pair.item->Object().Parent(), pair.snail->Object().Child(0));
    EXPECT_FALSE(pair.item->Object().ActiveSelf());
    // The snail now wears a hat of the item's colour.
    auto* spine = pair.snail->Object().GetComponent<engine::SkeletonAnimation>();
    const engine::Slot* hat = spine->GetSkeleton()->FindSlot("hat");
    ASSERT_TRUE(hat && hat->attachment);
    const engine::Skin* skin = spine->Data()->FindSkin("hat" + std::to_string(pair.item->ColorId() + 1));
    ASSERT_TRUE(skin && !skin->Entries().empty());
    EXPECT_EQ(hat->attachment, skin->Entries().front().attachment);
    Touch(0, GameManager::LandingPoint(*pair.snail),
          engine::TouchPhase::Ended);  // the late lift changes nothing
    EXPECT_EQ(gm->roundItemsToSortLeft, 2);
}

TEST_F(SnailGameTest, WrongDropShakesInPlaceThenJumpsBackAndIsDraggableAgain) {
    std::vector<GameManager::Pairing> round = WaitForRound();
    ASSERT_EQ(round.size(), 3u);
    GameManager::Pairing pair = round[2];
    engine::SceneObject* item = &pair.item->Object();
    engine::Vec3 start = item->transform.Position();
    engine::Vec3 drop = GameManager::LandingPoint(*OtherSnail(pair));
    DragOnto(pair.item, drop);

    engine::SceneObject* holder = item->Parent();
    ASSERT_NE(holder, gm->SortItems);
    EXPECT_EQ(holder->Name(), "WrongHolder");
    Seconds(0.25);  // still shaking where it was dropped
    EXPECT_NEAR(item->transform.Position().x, drop.x, 1e-3);
    EXPECT_NEAR(item->transform.Position().y, drop.y, 1e-3);
    EXPECT_FALSE(Draggable(pair.item));
    Seconds(0.6);  // 0.3 s of shaking, then at most 0.4 s of jump
    EXPECT_EQ(item->Parent(), gm->SortItems);
    EXPECT_NEAR(item->transform.Position().x, start.x, 1e-4);
    EXPECT_NEAR(item->transform.Position().y, start.y, 1e-4);
    EXPECT_FLOAT_EQ(item->transform.LocalPosition().z, start.z);
    EXPECT_FLOAT_EQ(item->transform.LocalRotation(), 0.0f);
    EXPECT_TRUE(Draggable(pair.item));
    EXPECT_EQ(rt.Find("WrongHolder"), nullptr);  // the emptied holder is cleared away
    EXPECT_EQ(gm->roundItemsToSortLeft, 3);

    // A release right where it started (distance 0) leaves it there and draggable.
    Grab(pair.item);
    Touch(0, start, engine::TouchPhase::Ended);
    Frames(2);
    EXPECT_NEAR(item->transform.Position().x, start.x, 1e-4);
    EXPECT_TRUE(Draggable(pair.item));
    // Dropped on no snail: straight back.
    DragOnto(pair.item, {-2.0f, -5.0f, 0.0f});
    Seconds(0.5);
    EXPECT_NEAR(item->transform.Position().x, start.x, 1e-4);
    EXPECT_NEAR(item->transform.Position().y, start.y, 1e-4);
    EXPECT_TRUE(Draggable(pair.item));
}

TEST_F(SnailGameTest, ThreeGroupsOfHatGlassesScooterBagThenTheWinningScreen) {
    const std::vector<int> colors = [&] {
        WaitForRound();
        return gm->snailColors;
    }();
    ASSERT_EQ(colors.size(), 3u);
    const std::set<int> colorSet(colors.begin(), colors.end());
    EXPECT_EQ(colorSet.size(), 3u);
    std::vector<int> kinds;
    engine::Ref<engine::SceneObject> lastBag;
    for (int r = 0; r < 12; ++r) {
        std::vector<GameManager::Pairing> round = WaitForRound();
        ASSERT_EQ(round.size(), 3u) << "round " << r;
        std::set<int> roundColors;
        for (std::size_t i = 0; i < round.size(); ++i) {
            EXPECT_EQ(round[i].item->ItemId(), round[0].item->ItemId());
            roundColors.insert(round[i].item->ColorId());
            EXPECT_NEAR(round[i].item->GetTransform().LocalPosition().y, GameManager::kItemPositions[i].y,
                        1e-4);
        }
        EXPECT_EQ(roundColors, colorSet);
        EXPECT_EQ(gm->snailColors, colors);
        kinds.push_back(round[0].item->ItemId());
        lastBag = PlayRound(round);
    }
    EXPECT_EQ(kinds, (std::vector<int>{2, 1, 3, 0, 2, 1, 3, 0, 2, 1, 3, 0}));
    UntilInactive(lastBag);  // the last bag is placed now
    Seconds(3.6);
    EXPECT_FALSE(gm->Completed());
    Seconds(0.2);
    EXPECT_TRUE(gm->Completed());
    EXPECT_EQ(gm->SortItems->ChildCount(), 0);
}

TEST_F(SnailGameTest, SnailWithItsBagCheersDrivesOffAndIsDestroyedLater) {
    for (int r = 0; r < 3; ++r) PlayRound(WaitForRound());
    std::vector<GameManager::Pairing> bags = WaitForRound();
    ASSERT_EQ(bags[0].item->ItemId(), minigames::mg03::kBag);
    SnailSpineController* snail = bags[0].snail;
    engine::Ref<engine::SceneObject> snailObj(&snail->Object());
    engine::Ref<engine::SceneObject> bag(&bags[0].item->Object());
    const float x0 = snail->GetTransform().Position().x;
    DragOnto(bags[0].item, GameManager::LandingPoint(*snail));
    UntilInactive(bag);

    EXPECT_EQ(snailObj->Parent(), nullptr);  // out of the column: no more drops on it
    EXPECT_EQ(gm->Snails->ChildCount(), 2);
    Seconds(0.95);
    EXPECT_FLOAT_EQ(snailObj->transform.Position().x, x0);  // cheering first
    Seconds(0.15);
    auto* spine = snailObj->GetComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(spine->State()->GetCurrent(0)->AnimationName(), "driving");
    Seconds(2.95);  // 1 s + 3 s of ease-in drive
    ASSERT_TRUE(snailObj);
    EXPECT_NEAR(snailObj->transform.Position().x, SnailSpineController::kDriveTargetX, 1e-3);
    Seconds(2.4);
    EXPECT_TRUE(snailObj);
    Seconds(0.2);
    EXPECT_FALSE(snailObj);
}

TEST_F(SnailGameTest, EveryRoundGetsItsIdleHintAndAPickUpHidesIt) {
    engine::SceneObject* hand = gm->hintHand;
    ASSERT_NE(hand, nullptr);
    PlayRound(WaitForRound());  // the hats, before any hint showed
    EXPECT_FALSE(hand->ActiveSelf());
    std::vector<GameManager::Pairing> glasses = WaitForRound();
    ASSERT_EQ(glasses[0].item->ItemId(), minigames::mg03::kGlasses);
    Seconds(2.5);  // the round began about 0.7 s ago; the hint waits 3 s from its start
    EXPECT_TRUE(hand->ActiveSelf());
    // It shows the first waiting accessory and glides towards that accessory's snail.
    GameManager::Pairing shown = *gm->NextPairing();
    EXPECT_NEAR(hand->transform.Position().y, shown.item->GetTransform().Position().y - 0.5f, 0.6f);
    Grab(glasses[1].item);
    EXPECT_FALSE(hand->ActiveSelf());
    Touch(0, glasses[1].item->GetTransform().Position(), engine::TouchPhase::Ended);
    EXPECT_EQ(gm->Hint().hintWaitTime, 8.0f);
}

}  // namespace
