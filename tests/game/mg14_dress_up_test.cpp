/*
 * Plays the dress-up scene through injected touches and checks positions, sorting orders, worn
 * skins and timers. A step offers two copies of one piece; dragging each over the animal of its
 * size dresses it, and once both are placed a timer brings the next step. Five steps make an
 * outfit, which ends with a photo, and after the third photo the winning screen shows. The tests
 * read the manager's state directly, so simulated time has to be advanced between a touch and its
 * result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <sstream>

#include "engine/render/camera.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "game/game.h"
#include "game/minigames/mg14/game_manager.h"
#include "game/minigames/mg14/sort_item_touch_component.h"
#include "game/screens/scene_changer.h"
#include "game/screens/winning_screen_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "tests/game/autoplay_run.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg14;

// The real "Minigame14" scene played with injected touches. Only the animal skeleton is given as
// an asset (pictures are not needed for the rules).
class DressUpTest : public GameFixture {
  protected:
    // The skeleton is supplied before the scene loads and the manager is fetched after, once the
    // scene has been set up. The null check waits for the first test because gtest's fatal
    // assertions cannot be used in a constructor.
    DressUpTest() {
        UseSkeletons({"dress_up_animal"});
        LoadMinigame(MinigameType::DressUp);
        gm = GameManager::Instance();
    }

    static engine::Vec3 Pos(const engine::Component* c) { return c->GetTransform().Position(); }
    static bool Touchable(SortItemComponent* item) {
        return item->sortItemTouchComponent->IsActiveAndEnabled();
    }
    SortItemComponent* Item(OutfitSize size) {
        for (SortItemComponent* item : gm->sortItemComponents)
            if (item->outfitSize == size) return item;
        return nullptr;
    }
    AnimalComponent* Animal(OutfitSize size) { return gm->FindMatchingSizeAnimalComponent(size); }
    static engine::Vec3 Middle(AnimalComponent* animal) {
        return animal->GetOutfitPieceGoalWorldPosition(OutfitPieceGoalPosition::Center);
    }
    // Runs frames until both copies of a step can be dragged.
    bool WaitPlayable(double maxSeconds = 12) {
        for (int f = 0; f < maxSeconds * 60; ++f) {
            if (gm->Completed()) return false;
            bool ready = true;
            for (SortItemComponent* item : gm->sortItemComponents) ready = ready && Touchable(item);
            if (ready) return true;
            Frames(1);
        }
        return false;
    }
    size_t Held() { return gm->multiTouchManagerComponent->ActiveDraggableGameObjectByFingerIdList().size(); }
    engine::SceneObject* Picture() { return gm->photoStateComponent->Object().FindChild("Picture"); }

    GameManager* gm = nullptr;
};

}  // namespace

TEST_F(DressUpTest, EachStepOffersOneLargeAndOneSmallCopyOfTheSamePieceAfterTheAnimalsPopIn) {
    ASSERT_NE(gm, nullptr);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, 6.0f);  // 16:9 is not adjusted
    Frames(2);
    for (AnimalComponent* a : gm->animalComponents) {
        EXPECT_TRUE(a->Object().ActiveSelf());
        // One skin is worn from the start. Later checks count from it: a wrong drop must leave the
        // list at 1, and five placed pieces bring it to 6.
        EXPECT_EQ(a->animalSpineController->Worn(), std::vector<std::string>{"dress1"});
    }
    EXPECT_EQ(gm->ActiveSortItemGameObjectsCount(), 0);  // the copies wait for the animals
    ASSERT_TRUE(WaitPlayable());
    SortItemComponent* large = Item(OutfitSize::Large);
    SortItemComponent* small = Item(OutfitSize::Small);
    ASSERT_TRUE(large && small);
    EXPECT_EQ(large->OutfitPieceData.SpineSkinName, small->OutfitPieceData.SpineSkinName);
    EXPECT_EQ(large->OutfitPieceData.GoalPosition, OutfitPieceGoalPosition::Center);  // clothes first
    EXPECT_EQ(large->MatchingAnimalComponent, Animal(OutfitSize::Large));
    EXPECT_EQ(small->MatchingAnimalComponent, Animal(OutfitSize::Small));
    EXPECT_NEAR(large->Object().transform.LocalScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(small->Object().transform.LocalScale().x, 0.8f, 1e-4);
    EXPECT_NEAR(small->Object().transform.LocalScale().y, 0.8f, 1e-4);
    EXPECT_EQ(gm->multiTouchManagerComponent->DraggableGameObjects().size(), 2u);
}

TEST_F(DressUpTest, MovingACopyOverItsOwnAnimalPlacesItWithoutLiftingTheFinger) {
    ASSERT_TRUE(WaitPlayable());
    SortItemComponent* large = Item(OutfitSize::Large);
    AnimalComponent* animal = Animal(OutfitSize::Large);
    const std::string skin = large->OutfitPieceData.SpineSkinName;
    Touch(0, Pos(large), engine::TouchPhase::Began);
    // A held copy is drawn 5 above its default order, and one on its way back after a miss 4
    // above, so with equal defaults the held one stays in front.
    EXPECT_EQ(large->SortingOrder(), large->DefaultSortingOrder + 5);
    Touch(0, Middle(animal), engine::TouchPhase::Moved);
    EXPECT_FALSE(large->sortItemTouchComponent->Enabled());
    EXPECT_EQ(Held(), 0u);  // taken out of the finger's drag at once
    // By 0.45 s the copy is switched off and its skin is the last one worn. The lift sent
    // afterwards must change nothing, so the small copy is still active.
    Seconds(0.45);
    EXPECT_FALSE(large->Object().ActiveSelf());
    ASSERT_FALSE(animal->animalSpineController->Worn().empty());
    EXPECT_EQ(animal->animalSpineController->Worn().back(), skin);
    Touch(0, Middle(animal), engine::TouchPhase::Ended);
    EXPECT_EQ(gm->ActiveSortItemGameObjectsCount(), 1);
}

TEST_F(DressUpTest, AMissReturnsTheCopyShakingOnlyWhenDroppedOnTheOtherAnimal) {
    struct Case {
        bool onOtherAnimal;
        int holders;
        double returnedAfter;  // seconds after the lift
    };
    // Both cases use the same scene and copy, so the second also proves that the first left
    // everything as it was. The drop on the other animal is given 0.5 s more, 0.75 against 0.25,
    // because the copy shakes before it starts back.
    for (const Case c : {Case{true, 1, 0.75}, Case{false, 0, 0.25}}) {
        SCOPED_TRACE(c.onOtherAnimal);
        ASSERT_TRUE(WaitPlayable());
        SortItemComponent* small = Item(OutfitSize::Small);
        const engine::Vec3 start = Pos(small);
        const engine::Vec3 to =
            c.onOtherAnimal ? Middle(Animal(OutfitSize::Large)) : engine::Vec3{-1.0f, 5.0f, 0.0f};
        Touch(0, start, engine::TouchPhase::Began);
        EXPECT_FALSE(gm->Hint().hintActive);
        Touch(0, to, engine::TouchPhase::Moved);
        Touch(0, to, engine::TouchPhase::Ended);
        EXPECT_EQ(WrongHolders(), c.holders);
        EXPECT_EQ(small->SortingOrder(), small->DefaultSortingOrder + 4);
        EXPECT_EQ(gm->Hint().hintActive, !c.onOtherAnimal);  // the hint restarts as it starts back
        Seconds(c.returnedAfter);
        EXPECT_EQ(WrongHolders(), 0);
        EXPECT_TRUE(gm->Hint().hintActive);
        EXPECT_NEAR(Pos(small).x, start.x, 1e-3);
        EXPECT_NEAR(Pos(small).y, start.y, 1e-3);
        // The small copy can start in either spot, so the expected parent follows from its
        // starting height: above zero means ItemSpot0, otherwise ItemSpot1. A copy left under
        // another parent would fail here even with the right position.
        EXPECT_EQ(small->Object().Parent()->Name(), start.y > 0 ? "ItemSpot0" : "ItemSpot1");
        EXPECT_TRUE(Touchable(small));
        EXPECT_EQ(small->SortingOrder(), small->DefaultSortingOrder);
        EXPECT_TRUE(Animal(OutfitSize::Large)->animalSpineController->Worn().size() == 1);
    }
}

TEST_F(DressUpTest, TwoFingersDressBothAnimalsAtOnceAndTheNextStepComesOneSecondLater) {
    ASSERT_TRUE(WaitPlayable());
    SortItemComponent* large = Item(OutfitSize::Large);
    SortItemComponent* small = Item(OutfitSize::Small);
    Touches({{0, Pos(large), engine::TouchPhase::Began}, {1, Pos(small), engine::TouchPhase::Began}});
    EXPECT_EQ(Held(), 2u);
    Touches({{0, Middle(Animal(OutfitSize::Large)), engine::TouchPhase::Moved},
             {1, Middle(Animal(OutfitSize::Small)), engine::TouchPhase::Moved}});
    EXPECT_EQ(Held(), 0u);
    // Counted after both copies are placed but before the next step starts, because starting a
    // step takes one piece out of this list. At 0.45 + 0.9 = 1.35 s the count is unchanged, and at
    // 1.55 s it is one lower, which brackets the one-second wait that follows the placing.
    const size_t piecesLeft = gm->currentOutfitPieces.size();
    Seconds(0.45);
    EXPECT_EQ(gm->ActiveSortItemGameObjectsCount(), 0);
    Seconds(0.9);
    EXPECT_EQ(gm->ActiveSortItemGameObjectsCount(), 0);
    EXPECT_EQ(gm->currentOutfitPieces.size(), piecesLeft);
    Seconds(0.2);
    EXPECT_EQ(gm->ActiveSortItemGameObjectsCount(), 2);
    EXPECT_EQ(gm->currentOutfitPieces.size(), piecesLeft - 1);
}

TEST_F(DressUpTest, ThreeOutfitsEachEndWithAPhotoAndTheLastPhotoStaysForTheWinningScreen) {
    std::set<OutfitName> played;
    Frames(1);
    for (int outfit = 0; outfit < 3; ++outfit) {
        ASSERT_TRUE(gm->CurrentOutfit().has_value());
        played.insert(*gm->CurrentOutfit());
        const std::string prefix = OutfitNameText(*gm->CurrentOutfit());
        for (int step = 0; step < 5; ++step) {
            ASSERT_TRUE(WaitPlayable()) << "outfit " << outfit << " step " << step;
            SortItemComponent* large = Item(OutfitSize::Large);
            SortItemComponent* small = Item(OutfitSize::Small);
            ASSERT_TRUE(large && small);
            // Searching backwards from index 0 can match only at the start, so this is a prefix
            // test: the skin has to begin with the outfit's name and an underscore, otherwise
            // rfind gives npos.
            EXPECT_EQ(large->OutfitPieceData.SpineSkinName.rfind(prefix + "_", 0), 0u);
            if (step == 0) {
                EXPECT_EQ(large->OutfitPieceData.GoalPosition, OutfitPieceGoalPosition::Center);
            }
            GameFixture::DropAt(Pos(large), Middle(Animal(OutfitSize::Large)));
            GameFixture::DropAt(Pos(small), Middle(Animal(OutfitSize::Small)));
            Seconds(0.5);
        }
        for (AnimalComponent* a : gm->animalComponents)
            EXPECT_EQ(a->animalSpineController->Worn().size(), 6u);
        Seconds(1.0);  // the step timer, then the photo
        EXPECT_TRUE(gm->TakingPhoto());
        EXPECT_TRUE(gm->photoStateComponent->Object().ActiveSelf());
        Seconds(0.7);
        // The animals are hidden by a scale of zero while they stay active, so a test of
        // ActiveSelf alone would not tell whether they are out of the picture.
        for (AnimalComponent* a : gm->animalComponents) {
            EXPECT_TRUE(a->Object().ActiveSelf());
            EXPECT_EQ(a->Object().transform.LocalScale().x, 0.0f);
        }
        int shown = 0;
        for (const PhotoOutfitData& p : gm->photoStateComponent->photoOutfitData)
            if (p.PhotoGameObject->ActiveSelf()) {
                ++shown;
                EXPECT_EQ(p.Name, *gm->CurrentOutfit());
            }
        EXPECT_EQ(shown, 1);
        Seconds(0.4);
        EXPECT_NEAR(Picture()->transform.LocalScale().x, 1.0f, 1e-3);
        // After the first two photos the 3 s carry the game on to the next outfit, which the top
        // of the loop then reads. The last pass leaves the wait to the completion check below.
        if (outfit < 2) {
            Seconds(3.0);
            EXPECT_FALSE(gm->Completed());
        }
    }
    EXPECT_EQ(played.size(), 3u);
    Seconds(3.0);
    EXPECT_TRUE(gm->Completed());
    // Without the overlay the winning screen only shows itself (the chain is the autoplay's test).
    ASSERT_NE(WinningScreenController::Instance(), nullptr);
    EXPECT_TRUE(WinningScreenController::Instance()->Object().Child(0)->ActiveSelf());
    Seconds(0.5);
    EXPECT_NEAR(Picture()->transform.LocalScale().x, 1.0f, 1e-3);  // the photo remains
}

TEST_F(DressUpTest, TheHintShowsTheFirstCopyGlidingToItsAnimalAndAPickUpHidesIt) {
    ASSERT_TRUE(WaitPlayable());
    SortItemComponent* first = gm->FindActiveSortItemComponent();
    ASSERT_EQ(first, gm->sortItemComponents.front());
    // The hand must be hidden at 2.9 s and visible at 3.1 s after the copies become playable, so
    // the first wait is about 3 s. Picking up a copy sets the next wait to 8 s.
    Seconds(2.9);
    EXPECT_FALSE(gm->hintHand->ActiveSelf());
    Seconds(0.2);
    ASSERT_TRUE(gm->hintHand->ActiveSelf());
    engine::Vec3 p = gm->hintHand->transform.Position();
    EXPECT_NEAR(p.x, Pos(first).x + 1.2f, 1e-3);
    EXPECT_NEAR(p.y, Pos(first).y - 1.1f, 1e-3);
    Seconds(1.3);  // 0.3 s still, then the 0.9 s glide
    engine::Vec3 goal = Middle(first->MatchingAnimalComponent);
    p = gm->hintHand->transform.Position();
    EXPECT_NEAR(p.x, goal.x + 1.25f, 1e-3);
    EXPECT_NEAR(p.y, goal.y, 1e-3);
    Touch(0, Pos(gm->sortItemComponents.back()), engine::TouchPhase::Began);
    EXPECT_FALSE(gm->hintHand->ActiveSelf());
    EXPECT_EQ(gm->Hint().hintWaitTime, 8.0f);
}

// With the built assets (skeleton and atlas) and the kept pictures the scene loads without a single
// error line.
class DressUpCameraTest : public GameFixture {};

TEST_F(DressUpCameraTest, SquarishScreensSeeOneUnitMoreEachWayFromPointTwoHigher) {
    UseBuiltAssets();
    // The kept pictures (the feedback kit's, the winning screen's) come with "_preload", as in the
    // game's start-up; the scene's own come with it.
    rt.RegisterScene("_preload", [](engine::Scene&) {});
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    rt.LoadSceneNow("_preload");
    engine::Sprites();  // the pictures are read while the kept scene is there, as at start-up
    // At 4:3 the half height grows from 6 to 7 and the centre rises by 0.2, so the view runs from
    // -6.8 to 7.2 instead of -6 to 6. A 16:10 screen still gets the 16:9 camera.
    for (const ScreenCamera& c : {ScreenCamera{1024, 768, 7.0f, 0.2f}, ScreenCamera{1280, 800, 6.0f, 0.0f},
                                  ScreenCamera{1280, 720, 6.0f, 0.0f}}) {
        LoadMinigame(MinigameType::DressUp, c.width, c.height);
        ExpectMainCamera(c);
    }
    engine::Log::SetSink(nullptr);
    // gtest evaluates the streamed text only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front() << " (" << errors.size() << " errors)";
}

// Through the real start-up: the dress-up scene is played by injected touches only and its winning
// screen opens the next minigame in map order.
TEST(DressUpAutoplayTest, DressesAllThreeOutfitsAndOpensTheNextMinigame) {
    AutoplayRun run("Minigame14");
    run.Play(60LL * 120);
    // Fatal, because front() below needs at least one completed entry.
    ASSERT_FALSE(run.player.Completed().empty()) << run.out.str();
    EXPECT_EQ(run.player.Completed().front(), "Minigame14");
    EXPECT_NE(run.out.str().find("autoplay: Minigame14 completed in "), std::string::npos);
    ASSERT_NE(SceneChanger::Instance(), nullptr);
    EXPECT_NE(*SceneChanger::Instance()->CurrentScene(), "Minigame14");
}
