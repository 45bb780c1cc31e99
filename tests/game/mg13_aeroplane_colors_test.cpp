/*
 * Plays the colour-sorting scene with injected touches and checks what a round offers, how the
 * friends are laid out, what a hit and a miss do, and when rounds end. A test first calls Load,
 * which sets gm, and then mostly WaitPlayable, because the friends come later than the planes.
 * Touches go in at points from GrabPoint and Over, and results are read back from gm's lists and
 * the transforms. Placing a friend shortens those lists at once, while the flight and the next
 * round follow seconds later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/minigames/mg13/game_manager.h"
#include "game/minigames/mg13/sort_item_touch_component.h"
#include "game/minigames/mg13/spine_sky_friend_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg13;

// The real "Minigame13" scene played with injected touches. Only the two skeletons are given as
// assets (pictures are not needed for the rules).
class AeroplaneColorsTest : public GameFixture {
  protected:
    // gm is fetched after the scene is loaded, so calling Load again, as the screen-shape test
    // does, points it at the newest scene's manager. Friends and planes taken from gm before that
    // belong to the old scene.
    void Load(int width = 1280, int height = 720) {
        UseSkeletons({"cat_vehicle", "sky_friend"});
        LoadMinigame(MinigameType::AeroplaneColors, width, height);
        gm = GameManager::Instance();
    }

    // Where a finger takes the friend: its body, above its feet.
    static engine::Vec3 GrabPoint(const SortItemComponent* item) {
        return item->GetTransform().Position() + engine::Vec3{0.0f, 1.0f, 0.0f};
    }
    static engine::Vec3 Over(const AeroplaneComponent* plane) {
        return plane->GetTransform().Position() + engine::Vec3{0.0f, 1.0f, 0.0f};
    }
    static bool Touchable(const SortItemComponent* item) {
        return item->sortItemTouchComponent->IsActiveAndEnabled();
    }
    // Runs frames until every friend of the round can be dragged and the planes stand still.
    bool WaitPlayable(double maxSeconds = 12) {
        // Twelve seconds make 720 passes of one frame, counting 60 frames a second. The state is
        // looked at before each frame runs, so a round that is already playable costs no game
        // time.
        for (int f = 0; f < maxSeconds * 60; ++f) {
            if (gm->Completed()) return false;
            const auto& items = gm->CurrentSortItemComponents();
            // Starting from the full count keeps an empty list from passing the loops below as
            // ready. It also means that this helper waits for an untouched round: with one friend
            // placed it would run on until the next round.
            bool ready = items.size() == 3;
            for (SortItemComponent* item : items) ready = ready && Touchable(item);
            for (AeroplaneComponent* plane : gm->CurrentAeroplaneComponents())
                ready = ready && !engine::Tween::IsTweening(&plane->Object());
            if (ready) return true;
            Frames(1);
        }
        return false;
    }
    // Returns the first plane in the list that is not the friend's own, or null once no other is
    // left, so it is meant for a round with at least two planes.
    AeroplaneComponent* OtherPlane(const SortItemComponent* item) {
        for (AeroplaneComponent* plane : gm->CurrentAeroplaneComponents())
            if (plane != item->MatchingAeroplaneComponent) return plane;
        return nullptr;
    }
    size_t Held() { return gm->multiTouchManagerComponent->ActiveDraggableGameObjectByFingerIdList().size(); }

    GameManager* gm = nullptr;
};

TEST_F(AeroplaneColorsTest, ARoundShowsThreeColouredPlanesAndThreeFriendsOfThoseColoursAndDifferentKinds) {
    Load();
    ASSERT_NE(gm, nullptr);
    Frames(2);
    ASSERT_EQ(gm->CurrentAeroplaneComponents().size(), 3u);
    EXPECT_TRUE(gm->CurrentSortItemComponents().empty());  // the friends come 1 s later
    ASSERT_TRUE(WaitPlayable());
    std::set<int> colors(gm->aeroplaneColors.begin(), gm->aeroplaneColors.end());
    EXPECT_EQ(colors.size(), 3u);
    std::set<float> planeYs;
    for (AeroplaneComponent* plane : gm->CurrentAeroplaneComponents()) {
        EXPECT_TRUE(colors.count(plane->ColorId()));
        planeYs.insert(plane->GetTransform().LocalPosition().y);
    }
    // Whole sets are compared, so the order of the planes is free but the floats must match
    // exactly; WaitPlayable has already seen the planes' tweens finish.
    EXPECT_EQ(planeYs, (std::set<float>{4.55f, 0.4f, -3.7f}));
    const auto& items = gm->CurrentSortItemComponents();
    std::set<int> kinds;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->ColorId(), gm->aeroplaneColors[i]);  // top to bottom in colour order
        ASSERT_NE(items[i]->MatchingAeroplaneComponent, nullptr);
        EXPECT_EQ(items[i]->MatchingAeroplaneComponent->ColorId(), items[i]->ColorId());
        // Ids count from 0 and skin names from 1: colour 0 with item 2 must wear color1_friend3.
        EXPECT_EQ(items[i]->spineSkyFriendController->CurrentSkin(),
                  "color" + std::to_string(items[i]->ColorId() + 1) + "_friend" +
                      std::to_string(items[i]->ItemId() + 1));
        kinds.insert(items[i]->ItemId());
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(gm->multiTouchManagerComponent->DraggableGameObjects().size(), 3u);
}

TEST_F(AeroplaneColorsTest, TheFriendsColumnFillsTheScreenHeightWithMarginsOnEveryScreenShape) {
    struct Case {
        int width, height;
        float halfHeight;
    };
    for (const Case c : {Case{1280, 720, 6.0f}, Case{1024, 768, 7.0f}}) {
        SCOPED_TRACE(c.width);
        Load(c.width, c.height);
        // Measured as laid out, in the frame the friends are made (before they start to hop).
        for (int f = 0; f < 120 && gm->CurrentSortItemComponents().empty(); ++f) Frames(1);
        engine::Camera* cam = engine::Camera::Main();
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.halfHeight);
        // The view is twice the half height, so with 0.4 units kept free at both ends the column
        // spans 12 - 0.8 = 11.2 units on the wide screen and 14 - 0.8 = 13.2 on the 4:3 one.
        const float top = cam->ViewportToWorldPoint({0.0f, 1.0f, 0.0f}).y;
        const float bottom = cam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).y;
        const auto& items = gm->CurrentSortItemComponents();
        ASSERT_EQ(items.size(), 3u);
        for (SortItemComponent* item : items) item->Object().transform.SetLocalScale(1.0f);  // popped up
        EXPECT_NEAR(items[0]->TopWorldSpineY(), top - 0.4f, 1e-3);
        EXPECT_NEAR(items[2]->BottomWorldSpineY(), bottom + 0.4f, 1e-3);
        // Gaps run from the lower edge of one friend to the upper edge of the next, so friends of
        // unequal height still get equal clear space between them, and a positive gap rules out
        // overlap.
        const float gapTop = items[0]->BottomWorldSpineY() - items[1]->TopWorldSpineY();
        const float gapBottom = items[1]->BottomWorldSpineY() - items[2]->TopWorldSpineY();
        EXPECT_NEAR(gapTop, gapBottom, 1e-3);
        EXPECT_GT(gapTop, 0.0f);
        for (SortItemComponent* item : items) {
            engine::Vec3 p = item->GetTransform().Position();
            EXPECT_NEAR(p.x, item->StartPosition.x, 1e-4);
            EXPECT_NEAR(p.y, item->StartPosition.y, 1e-4);
            EXPECT_NEAR(p.x, -5.0f, 1e-4);  // the column stands clear of the home button
        }
    }
}

TEST_F(AeroplaneColorsTest, AFriendOverItsOwnPlaneIsTakenWhileTheFingerIsStillDownAndThePlaneFliesOff) {
    Load();
    ASSERT_TRUE(WaitPlayable());
    SortItemComponent* item = gm->CurrentSortItemComponents().front();
    AeroplaneComponent* plane = item->MatchingAeroplaneComponent;
    // The plane's object is destroyed before the test ends. The Ref turns false at that moment, so
    // it can be asked afterwards, unlike the raw plane pointer.
    engine::Ref<engine::SceneObject> planeObj(&plane->Object());
    Touch(0, GrabPoint(item), engine::TouchPhase::Began);
    EXPECT_EQ(Held(), 1u);
    EXPECT_FLOAT_EQ(item->GetTransform().LocalPosition().z, SortItemComponent::kFrontZ);
    Touch(0, Over(plane), engine::TouchPhase::Moved);
    EXPECT_EQ(Held(), 0u);
    EXPECT_FALSE(item->sortItemTouchComponent->Enabled());
    EXPECT_EQ(gm->CurrentSortItemComponents().size(), 2u);
    EXPECT_EQ(gm->CurrentAeroplaneComponents().size(), 2u);
    EXPECT_EQ(gm->multiTouchManagerComponent->DraggableGameObjects().size(), 2u);
    EXPECT_EQ(item->Object().Parent(), plane->ItemHolderTransform());
    Seconds(0.4);
    EXPECT_TRUE(plane->DrivingAway());
    EXPECT_NEAR(item->GetTransform().LocalPosition().x, 0.0f, 1e-4);
    Touch(0, Over(plane), engine::TouchPhase::Ended);
    Seconds(1.0 + 3.1);  // the cheer, then the flight to x 20
    ASSERT_TRUE(planeObj);
    EXPECT_NEAR(planeObj->transform.Position().x, 20.0f, 1e-3);
    EXPECT_EQ(planeObj->Parent(), nullptr);
    // 0.4 + 4.1 + 2.6 s put the next check about 7.1 s after the placement, by when the plane has
    // been removed from the scene.
    Seconds(2.6);
    EXPECT_FALSE(planeObj);
}

TEST_F(AeroplaneColorsTest, AMissReturnsTheFriendShakingOnlyWhenReleasedOverAnotherPlane) {
    struct Case {
        bool overOtherPlane;
        int holders;
        double returnedAfter;
    };
    Load();
    // Both cases play in the same round. That works because a miss changes nothing for good:
    // WaitPlayable finds three draggable friends again. The shake adds half a second to the time
    // allowed for the return.
    for (const Case c : {Case{true, 1, 0.8}, Case{false, 0, 0.3}}) {
        SCOPED_TRACE(c.overOtherPlane);
        ASSERT_TRUE(WaitPlayable());
        SortItemComponent* item = gm->CurrentSortItemComponents()[1];
        const engine::Vec3 start = item->StartPosition;
        const engine::Vec3 to = c.overOtherPlane ? Over(OtherPlane(item)) : engine::Vec3{-1.5f, 0.0f, 0.0f};
        Touch(0, GrabPoint(item), engine::TouchPhase::Began);
        Touch(0, to, engine::TouchPhase::Moved);
        EXPECT_EQ(Held(), 1u);  // another plane never takes it while the finger is down
        EXPECT_TRUE(item->sortItemTouchComponent->Enabled());
        Touch(0, to, engine::TouchPhase::Ended);
        EXPECT_EQ(WrongHolders(), c.holders);
        EXPECT_FALSE(item->sortItemTouchComponent->Enabled());
        Seconds(c.returnedAfter);
        EXPECT_EQ(WrongHolders(), 0);
        EXPECT_TRUE(gm->Hint().hintActive);
        engine::Vec3 p = item->GetTransform().Position();
        EXPECT_NEAR(p.x, start.x, 1e-3);
        EXPECT_NEAR(p.y, start.y, 1e-3);
        EXPECT_NEAR(p.z, start.z, 1e-3);  // back at its own depth
        EXPECT_EQ(item->Object().Parent(), gm->sortItemsHolder);
        EXPECT_TRUE(Touchable(item));
        EXPECT_EQ(gm->CurrentSortItemComponents().size(), 3u);
    }
}

TEST_F(AeroplaneColorsTest, TwoFriendsPlacedAtOnceEndTheRoundOnce4Point8SecondsAfterTheLastPlacement) {
    Load();
    ASSERT_TRUE(WaitPlayable());
    // A copy of the list: gm's own shrinks with each placement, which would shift the indices used
    // further down.
    auto items = gm->CurrentSortItemComponents();
    // Two fingers carry two friends onto their planes in the same frame.
    Touches({{0, GrabPoint(items[0]), engine::TouchPhase::Began},
             {1, GrabPoint(items[1]), engine::TouchPhase::Began}});
    EXPECT_EQ(Held(), 2u);
    Touches({{0, Over(items[0]->MatchingAeroplaneComponent), engine::TouchPhase::Moved},
             {1, Over(items[1]->MatchingAeroplaneComponent), engine::TouchPhase::Moved}});
    EXPECT_EQ(gm->CurrentAeroplaneComponents().size(), 1u);
    Seconds(2.0);
    Touch(2, GrabPoint(items[2]), engine::TouchPhase::Began);
    Touch(2, Over(items[2]->MatchingAeroplaneComponent), engine::TouchPhase::Moved);
    EXPECT_TRUE(gm->CurrentAeroplaneComponents().empty());
    const int roundsBefore = gm->RoundsStarted();
    // 6.7 s after the first two placements and 4.7 s after the third no check has run, so the
    // delay counts from the last one. At 4.9 s exactly one check has run, although three friends
    // were placed.
    Seconds(4.7);
    EXPECT_EQ(gm->RoundChecks(), 0);
    EXPECT_EQ(gm->RoundsStarted(), roundsBefore);
    Seconds(0.2);
    EXPECT_EQ(gm->RoundChecks(), 1);
    EXPECT_EQ(gm->RoundsStarted(), roundsBefore + 1);
    EXPECT_EQ(gm->roundsToPlay, 2);
    EXPECT_EQ(gm->CurrentAeroplaneComponents().size(), 3u);  // the next planes pop up at once
}

TEST_F(AeroplaneColorsTest, ThreeRoundsOfThreeFriendsCompleteTheMinigame) {
    Load();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(WaitPlayable());
        std::set<int> kinds;
        // The Moved touch over the right plane takes the friend out of the list, so front() is a
        // new friend on each pass and the loop ends after three.
        while (!gm->CurrentSortItemComponents().empty()) {
            SortItemComponent* item = gm->CurrentSortItemComponents().front();
            kinds.insert(item->ItemId());
            Touch(0, GrabPoint(item), engine::TouchPhase::Began);
            Touch(0, Over(item->MatchingAeroplaneComponent), engine::TouchPhase::Moved);
            Touch(0, Over(item->MatchingAeroplaneComponent), engine::TouchPhase::Ended);
        }
        EXPECT_EQ(kinds.size(), 3u);
        EXPECT_FALSE(gm->Completed());
        Seconds(5.0);
    }
    EXPECT_TRUE(gm->Completed());
    EXPECT_EQ(gm->roundsToPlay, 0);
    EXPECT_EQ(gm->RoundsStarted(), 3);
}

}  // namespace
