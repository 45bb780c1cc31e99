/*
 * Plays the number shapes minigame with injected touches and checks where its pictures are, what
 * can be dragged and what the hint hand does. A shared fixture loads the scene and offers small
 * readers over the list of places, where a place owns a fixed silhouette and a movable front
 * picture. Tests usually wait for a picture that has come to rest, drag it, then step time and
 * look at parent, position and sorting order. Pictures are dealt one at a time from the end of the
 * list, so expected indices count downwards. Two tests stand apart: one checks the return formulas
 * without a scene, the other runs the autoplay strategy.
 */
#include <gtest/gtest.h>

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
#include "game/minigames/mg12/game_manager.h"
#include "game/minigames/mg12/shape_to_match_component.h"
#include "game/minigames/mg12/shape_touch_component.h"
#include "game/minigames/mg12/shapes_handler_component.h"
#include "game/screens/scene_changer.h"
#include "tests/game/autoplay_run.h"
#include "tests/game/game_fixture.h"

namespace {

using minigames::mg12::GameManager;
using minigames::mg12::ShapeToMatchComponent;

// The real "Minigame12" scene with the built pictures, played with injected touches.
class NumberShapesTest : public GameFixture {
  protected:
    // Assets are selected before the scene loads, because tests compare the sprite names of the
    // loaded pictures. The manager pointer is fetched only afterwards and is not owned by the
    // fixture.
    void Load(int width = 1280, int height = 720) {
        UseBuiltAssets();
        LoadMinigame(MinigameType::NumberShapes, width, height);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    }
    // Hands out a reference to the handler's list, not a copy. Its order matters: index 4 is dealt
    // first and index 0 last.
    const std::vector<ShapeToMatchComponent*>& Places() const {
        return gm->mainShapesHandlerComponent->ShapeToMatchComponents();
    }
    // World position of the movable picture. It differs from Place() until the picture is home,
    // and a local position of zero then means it lies exactly on its silhouette.
    static engine::Vec3 Front(const ShapeToMatchComponent* s) {
        return s->frontGameObject->transform.Position();
    }
    static engine::Vec3 Place(const ShapeToMatchComponent* s) { return s->GetTransform().Position(); }
    static bool Draggable(const ShapeToMatchComponent* s) {
        return s->shapeTouchComponent->IsActiveAndEnabled();
    }
    // Counts the fingers that hold something. An entry can outlast the picture's own touch
    // component, so a count of 1 does not mean that the picture still reacts.
    size_t Held() const {
        return gm->multiTouchManagerComponent->ActiveDraggableGameObjectByFingerIdList().size();
    }
    // Runs frames until some picture can be dragged; returns it.
    ShapeToMatchComponent* WaitForPicture() {
        // The limit of 360 frames turns a stuck deal into a failure instead of an endless loop.
        // The result is then null, so callers that go on to use it assert on it first.
        for (int i = 0; i < 60 * 6; ++i) {
            // Being draggable is not enough: a running tween would still move the picture, and a
            // start position read now would be stale by the time of the touch.
            for (ShapeToMatchComponent* s : Places())
                if (Draggable(s) && !engine::Tween::IsTweening(s->frontGameObject)) return s;
            Frames(1);
        }
        ADD_FAILURE() << "no picture to drag";
        return nullptr;
    }
    // Keeps board order and any repeats, so comparing the size of a set built from it with its own
    // size shows whether a picture was dealt twice.
    std::vector<std::string> FrontNames() const {
        std::vector<std::string> names;
        for (const ShapeToMatchComponent* s : Places()) names.push_back(s->frontSpriteRenderer->sprite->name);
        return names;
    }

    GameManager* gm = nullptr;
};

class NumberShapesScreenTest : public NumberShapesTest, public ::testing::WithParamInterface<ScreenCamera> {};

TEST_P(NumberShapesScreenTest, SilhouettesPopInThenTheLastPictureShowsUpInTheMiddle) {
    const ScreenCamera c = GetParam();
    Load(c.width, c.height);
    ExpectMainCamera(c);  // widened, never moved
    Frames(1);
    const auto& places = Places();
    ASSERT_EQ(places.size(), 5u);
    // Equal sizes are asserted before the loop, since it indexes both lists with the same i.
    ASSERT_EQ(gm->multiTouchManagerComponent->DraggableGameObjects().size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(gm->multiTouchManagerComponent->DraggableGameObjects()[i], places[i]->shapeTouchComponent);
        EXPECT_TRUE(places[i]->silhouetteGameObject->ActiveSelf());
        EXPECT_FALSE(places[i]->frontGameObject->ActiveSelf());
        // Keeps the centre clear, because that is where pictures wait to be dragged.
        EXPECT_GE(Place(places[i]).Length(), 3.0f);
        // With j below i, a pair is measured once and no place is measured against itself; five
        // places give ten pairs.
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(engine::Vec3::Distance(Place(places[i]), Place(places[j])), 3.0f);
        // The silhouette is the picture's own.
        EXPECT_EQ(places[i]->silhouetteSpriteRenderer->sprite->name,
                  places[i]->frontSpriteRenderer->sprite->name + "-silhouette");
    }
    std::vector<std::string> names = FrontNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // The counter already reads 1 while the first round is being played, before any picture has
    // been placed.
    EXPECT_EQ(gm->solvedRounds, 1);
    // Popping 0.15 s apart: the second is still growing when the first is whole.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(places[0]->GetTransform().LocalScale().x, 1.0f);
    // Index 2 is due 2 x 0.15 = 0.30 s after index 0, later than the 0.25 s waited so far.
    EXPECT_LT(places[2]->GetTransform().LocalScale().x, 1.0f);
    Seconds(0.6);
    // After the last pop the last silhouette's picture is dealt to the centre, and 0.5 s later it
    // springs up; once its spawn has played it can be dragged.
    ShapeToMatchComponent* last = places.back();
    EXPECT_NEAR(Front(last).Length(), 0.0f, 1e-4);
    ShapeToMatchComponent* first = WaitForPicture();
    // The scan starts at index 0, so getting the last place back also shows that no earlier one
    // was ready.
    EXPECT_EQ(first, last);
    EXPECT_EQ(last->SortingOrder(), last->DefaultSortingOrder() + 2);
    EXPECT_FALSE(places[0]->frontGameObject->ActiveSelf());
}

// The first two screens are both 16:9 and share size 5 despite their different resolutions;
// 1024x768 is about 1.33:1 and gets 6.
INSTANTIATE_TEST_SUITE_P(WideAndSquarish, NumberShapesScreenTest,
                         ::testing::Values(ScreenCamera{1280, 720, 5.0f}, ScreenCamera{2560, 1440, 5.0f},
                                           ScreenCamera{1024, 768, 6.0f}));

enum class Drop { OwnPlace, NearOtherPlace, Elsewhere };

// With both flags false the picture springs straight back. The test returns from the placed branch
// before it reads shakes, so setting both would leave the shake unchecked.
struct DropCase {
    Drop drop;
    bool placed;
    bool shakes;
};
// Named by where the picture is dropped.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << (c.drop == Drop::OwnPlace         ? "OwnPlace"
            : c.drop == Drop::NearOtherPlace ? "NearOtherPlace"
                                             : "Elsewhere");
}

class NumberShapesDropTest : public NumberShapesTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(NumberShapesDropTest, ReleasedPictureSnapsShakesOrSpringsBack) {
    const DropCase c = GetParam();
    Load();
    ShapeToMatchComponent* shape = WaitForPicture();
    ASSERT_NE(shape, nullptr);
    const auto& places = Places();
    // The first picture dealt belongs to index 4, so index 1 is certain to be another place.
    ShapeToMatchComponent* other = places[1];
    engine::Vec3 target = {-1.5f, -0.2f, 0.0f};  // nowhere near a silhouette
    if (c.drop == Drop::OwnPlace) target = Place(shape) + engine::Vec3{1.0f, 0.4f, 0.0f};  // 1.08 off
    if (c.drop == Drop::NearOtherPlace) target = Place(other) + engine::Vec3{0.0f, -2.0f, 0.0f};
    const engine::Vec3 from = Front(shape);
    Touch(0, from, engine::TouchPhase::Began);
    EXPECT_EQ(Held(), 1u);
    // A waiting picture is drawn 2 above its default and a held one 5 above that. Both placing it
    // and springing it back end at the plain default.
    EXPECT_EQ(shape->SortingOrder(), shape->DefaultSortingOrder() + 2 + 5);
    EXPECT_FALSE(gm->Hint().hintActive);
    if (c.drop == Drop::OwnPlace) {
        // Any move that brings the picture this close snaps it at once; put it there without a
        // move so that the release decides.
        MoveTo(from, from + engine::Vec3{-1.0f, 0.0f, 0.0f});
        shape->frontGameObject->transform.SetPosition(target);
    } else {
        MoveTo(from, target);
    }
    Touch(0, target, engine::TouchPhase::Ended);
    // Touch goes off in all three outcomes, so the picture cannot be grabbed again while it is
    // animated.
    EXPECT_FALSE(Draggable(shape));
    if (c.placed) {
        Seconds(0.35);
        EXPECT_NEAR(shape->frontGameObject->transform.LocalPosition().Length(), 0.0f, 1e-4);
        EXPECT_EQ(shape->SortingOrder(), shape->DefaultSortingOrder());
        EXPECT_FALSE(gm->Hint().hintActive);  // stays away until the next picture is up
        Seconds(0.3);
        // Dealing runs backwards: after index 4 comes 5 - 2 = 3.
        ShapeToMatchComponent* next = places[places.size() - 2];
        EXPECT_NEAR(Front(next).Length(), 0.0f, 1e-4);
        EXPECT_EQ(WaitForPicture(), next);
        EXPECT_TRUE(gm->Hint().hintActive);
        return;
    }
    if (c.shakes) {
        EXPECT_EQ(shape->frontGameObject->Parent(), &gm->wrongHolderComponent->Object());
        EXPECT_FALSE(gm->Hint().hintActive);
        // The two waits bracket the end of the shake: still in the wrong holder at 0.45 s, back
        // under its own place by 0.55 s.
        Seconds(0.45);
        EXPECT_EQ(shape->frontGameObject->Parent(), &gm->wrongHolderComponent->Object());
        Seconds(0.1);
    }
    EXPECT_EQ(shape->frontGameObject->Parent(), &shape->Object());
    EXPECT_TRUE(gm->Hint().hintActive);  // restarts at once with the spring-back
    // Longer than 0.5 s, the longest return time that the formula test expects, so the spring-back
    // is over whatever the distance.
    Seconds(0.55);
    // Home for a rejected picture is the centre of the screen, not its silhouette.
    EXPECT_NEAR(Front(shape).Length(), 0.0f, 1e-3);
    EXPECT_TRUE(Draggable(shape));
    EXPECT_EQ(Held(), 0u);
    EXPECT_EQ(shape->SortingOrder(), shape->DefaultSortingOrder());
    EXPECT_NEAR(shape->frontGameObject->transform.LocalRotation(), 0.0f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Drops, NumberShapesDropTest,
                         ::testing::Values(DropCase{Drop::OwnPlace, true, false},
                                           DropCase{Drop::NearOtherPlace, false, true},
                                           DropCase{Drop::Elsewhere, false, false}));

// No lift is ever sent here, so the snap can only come from the moves. The finger's entry has to
// be cleared by the game itself when the next picture comes up.
TEST_F(NumberShapesTest, APictureSnapsInUnderTheFingerWhichHoldsItUntilTheNextOneIsUp) {
    Load();
    ShapeToMatchComponent* shape = WaitForPicture();
    ASSERT_NE(shape, nullptr);
    const engine::Vec3 from = Front(shape);
    Touch(0, from, engine::TouchPhase::Began);
    MoveTo(from, Place(shape) + engine::Vec3{0.5f, 0.5f, 0.0f}, 20);
    EXPECT_FALSE(Draggable(shape));
    EXPECT_EQ(Held(), 1u);  // the finger keeps the now ignoring picture
    Seconds(0.35);
    EXPECT_NEAR(shape->frontGameObject->transform.LocalPosition().Length(), 0.0f, 1e-4);
    // Further moves do not pull it off its place.
    Touch(0, Place(shape) + engine::Vec3{-3.0f, 0.0f, 0.0f}, engine::TouchPhase::Moved);
    EXPECT_NEAR(shape->frontGameObject->transform.LocalPosition().Length(), 0.0f, 1e-4);
    ShapeToMatchComponent* next = WaitForPicture();
    EXPECT_NE(next, shape);
    EXPECT_EQ(Held(), 0u);  // cleared when the next picture came up
}

TEST_F(NumberShapesTest, TheHintHandShowsTheWaitingPictureTheWayToItsSilhouette) {
    Load();
    ShapeToMatchComponent* shape = WaitForPicture();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(gm->Hint().hintActive);
    engine::SceneObject* hand = gm->hintHand;
    // Just short of the 3 s idle time; the next wait brings the total to 3.15 s, when the hand is
    // visible but has not left the picture.
    Seconds(2.8);
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(0.35);  // 3 s idle, then the hand rests on the picture before gliding
    ASSERT_TRUE(hand->ActiveSelf());
    const engine::Vec3 start = Front(shape) + GameManager::kHintOffset;
    EXPECT_NEAR(hand->transform.Position().x, start.x, 1e-3);
    EXPECT_NEAR(hand->transform.Position().y, start.y, 1e-3);
    Seconds(1.0);
    const engine::Vec3 goal = Place(shape) + GameManager::kHintOffset;
    EXPECT_NEAR(hand->transform.Position().x, goal.x, 0.05);
    EXPECT_NEAR(hand->transform.Position().y, goal.y, 0.05);
    // The first hint comes after 3 s; once it has been shown, the wait for the next one is 8 s.
    EXPECT_FLOAT_EQ(gm->Hint().hintWaitTime, 8.0f);
    // Picking the picture up sends the hand away.
    Touch(0, Front(shape), engine::TouchPhase::Began);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(gm->Hint().hintActive);
}

TEST(NumberShapesReturn, SpringBackTimeAndOvershootFollowTheDistance) {
    struct Case {
        float d, time, overshoot;
    };
    // The expected values follow d / 10 seconds held between 0.2 and 0.5, and an overshoot of 10 /
    // d with d counted as at least 1. For d = 4 that gives 0.4 s and 2.5; for d = 0.5 the time
    // rises from 0.05 to 0.2 and the overshoot stays at 10.
    for (Case c : {Case{0.5f, 0.2f, 10.0f}, Case{1.0f, 0.2f, 10.0f}, Case{3.0f, 0.3f, 10.0f / 3.0f},
                   Case{4.0f, 0.4f, 2.5f}, Case{5.0f, 0.5f, 2.0f}, Case{8.0f, 0.5f, 1.25f}}) {
        EXPECT_FLOAT_EQ(GameManager::ReturnTime(c.d), c.time) << c.d;
        EXPECT_FLOAT_EQ(GameManager::ReturnOvershoot(c.d), c.overshoot) << c.d;
    }
}

TEST_F(NumberShapesTest, FourRoundsOfDifferentPicturesWithTheSpongeBetweenThenTheWinningScreen) {
    Load();
    int sponges = 0;
    bool spongeWasPlaying = false;
    std::vector<std::string> names;
    int round = 0;
    // Four rounds of five pictures make 20 placements.
    for (int placed = 0; placed < 20; ++placed) {
        ShapeToMatchComponent* shape = WaitForPicture();
        ASSERT_NE(shape, nullptr);
        // The local counter starts at 0 while the game's reads 1, so the first picture also
        // triggers the check for repeated names.
        if (gm->solvedRounds != round) {
            round = gm->solvedRounds;
            names = FrontNames();
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 5u) << round;
        }
        // Last to first in board order.
        EXPECT_EQ(shape, Places()[4 - placed % 5]);
        const engine::Vec3 from = Front(shape);
        Touch(0, from, engine::TouchPhase::Began);
        MoveTo(from, Place(shape));
        Touch(0, Place(shape), engine::TouchPhase::Ended);
        // Watches up to 60 frames after a drop and stops early once the last picture has completed
        // the game. Frames run inside WaitForPicture are not sampled, so a sponge that starts and
        // ends there would go uncounted.
        for (int f = 0; f < 60 && !(placed == 19 && gm->Completed()); ++f) {
            const bool playing = gm->spongePlayableDirector->Object().Child(0)->ActiveSelf();
            // Counts only the change from hidden to shown, so a sponge that stays visible for many
            // frames adds one.
            if (playing && !spongeWasPlaying) ++sponges;
            spongeWasPlaying = playing;
            Frames(1);
        }
    }
    EXPECT_EQ(round, 4);
    EXPECT_EQ(sponges, 3);  // none after the last round
    EXPECT_TRUE(gm->Completed());
}

// Through the real start-up: the strategy finishes the minigame by injected touches alone and the
// winning screen opens the next minigame in map order.
TEST(NumberShapesAutoplay, CompletesWithItsSoundsAndTheWinningScreenOpensTheNextMinigame) {
    AutoplayRun run("Minigame12");
    const std::set<std::string> heard = run.PlayHearing("Minigame12", "Minigame14", 120);
    // Stops here on an empty list, because front() below needs at least one entry.
    ASSERT_FALSE(run.player.Completed().empty()) << run.out.str();
    EXPECT_EQ(run.player.Completed().front(), "Minigame12");
    EXPECT_NE(run.out.str().find("autoplay: Minigame12 completed in "), std::string::npos);
    EXPECT_EQ(AutoplayRun::CurrentScene(), "Minigame14");
    for (const char* key : {"bgSong5", "spawnPop", "elasticSpawn", "dirtPop", "itemPlacedOk"})
        EXPECT_EQ(heard.count(key), 1u) << key;
}

}  // namespace
