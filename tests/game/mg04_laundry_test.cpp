/*
 * Plays the Minigame04 laundry scene with one finger and checks the dragging of clothes into bins,
 * the round and wave sequence, the clothespins, the idle hint and the sounds after leaving. Most
 * tests first wait until three pieces can be dragged and the bins rest, then send touches and step
 * time to just before and just after an expected change. Focus, parent, sorting order and the
 * count of items left show which state a piece is in. The last test uses a bare fixture of its
 * own, because it has to leave the scene while the bins are still about to pop.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/app/mono_singleton.h"
#include "game/audio/audio_manager.h"
#include "game/minigames/mg04/bin_controller.h"
#include "game/minigames/mg04/bin_item_controller.h"
#include "game/minigames/mg04/bin_item_touch_controller.h"
#include "game/minigames/mg04/clothespin_controller.h"
#include "game/minigames/mg04/game_manager.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg04;

// The real "Minigame04" scene played with one finger (no pictures needed for the rules).
class LaundryGameTest : public GameFixture {
  protected:
    LaundryGameTest() {
        LoadMinigame(MinigameType::LaundryColors);
        gm = GameManager::Instance();
    }

    // A piece without the touch component counts as not draggable, so the waiting loop can ask at
    // any moment.
    bool Draggable(BinItemController* item) const {
        auto* touch = item->Object().GetComponent<BinItemTouchController>();
        return touch && touch->IsActiveAndEnabled();
    }
    // The three pieces of the wave, once all can be dragged and the bins stand still.
    std::vector<BinItemController*> WaitForWave() {
        // Gives up after 600 frames with a recorded failure and an empty list, so callers must
        // check the size before they index it.
        for (int f = 0; f < 60 * 10; ++f) {
            // Built anew on each pass, so a list half filled in an unready frame is not handed
            // out.
            std::vector<BinItemController*> out;
            bool ready = gm->Bins()->ChildCount() == 3 && gm->itemsToSort->ChildCount() == 3;
            // The loop runs only when both counts are three, which keeps Child(i) within range,
            // and it stops at the first piece or bin that is not ready.
            for (int i = 0; ready && i < 3; ++i) {
                ready = ready && !engine::Tween::IsTweening(gm->Bins()->Child(i));
                auto* item = gm->itemsToSort->Child(i)->GetComponent<BinItemController>();
                ready = ready && item && Draggable(item);
                out.push_back(item);
            }
            if (ready) return out;
            Frames(1);
        }
        ADD_FAILURE() << "no playable wave";
        return {};
    }
    // Takes the first bin in child order whose colour differs, and gives null if there is none.
    BinController* OtherBin(const BinItemController* item) const {
        for (int i = 0; i < gm->Bins()->ChildCount(); ++i) {
            auto* b = gm->Bins()->Child(i)->GetComponent<BinController>();
            if (b->ColorId() != item->ColorId()) return b;
        }
        return nullptr;
    }
    // Each piece straight into its own bin (taken on the way, the lift then changes nothing).
    void PlayWave(const std::vector<BinItemController*>& wave) {
        for (BinItemController* item : wave) {
            // Read before the grab, so that the drag starts at the resting place of the piece.
            engine::Vec3 from = item->GetTransform().Position();
            engine::Vec3 to = GameManager::LandingPoint(*gm->BinOfColor(item->ColorId()));
            Grab(item);
            MoveTo(from, to);
            Touch(0, to, engine::TouchPhase::Ended);
        }
    }

    GameManager* gm = nullptr;
};

TEST_F(LaundryGameTest, PieceIsTakenByItsOwnBinDuringTheDragAndLandsInside) {
    std::vector<BinItemController*> wave = WaitForWave();
    ASSERT_EQ(wave.size(), 3u);
    BinItemController* item = wave[0];
    BinController* own = gm->BinOfColor(item->ColorId());
    BinController* wrong = OtherBin(item);
    // Kept from before the pick-up, because dragging raises the order by 2 and landing replaces it
    // with a fixed one.
    const int order = item->SpritesDefaultSortingOrder();
    engine::Vec3 start = item->GetTransform().Position();

    Touch(0, start, engine::TouchPhase::Began);  // a touch that does not move picks nothing up
    Frames(3);
    EXPECT_EQ(BinItemTouchController::FocusItem(), nullptr);
    // The point is the same as before, so it is the Moved phase and not a distance that picks the
    // piece up.
    Touch(0, start, engine::TouchPhase::Moved);
    ASSERT_EQ(BinItemTouchController::FocusItem(), &item->Object());
    EXPECT_EQ(item->spriteRenderer->sortingOrder, order + 2);

    // Over another colour's bin: the bin swells by 1 %, nothing else happens.
    engine::Vec3 overWrong = GameManager::LandingPoint(*wrong);
    MoveTo(start, overWrong);
    EXPECT_FLOAT_EQ(item->GetTransform().Position().z, BinItemTouchController::kDragZ);
    Seconds(0.15);
    EXPECT_NEAR(wrong->GetTransform().LocalScale().x, wrong->DefaultScale().x * 1.01f, 1e-4);
    EXPECT_EQ(BinItemTouchController::FocusItem(), &item->Object());

    // Its own bin takes it at once, before the lift.
    MoveTo(overWrong, GameManager::LandingPoint(*own));
    EXPECT_EQ(BinItemTouchController::FocusItem(), nullptr);
    EXPECT_FALSE(Draggable(item));
    // Shortly after the take two swells are checked at once: the bin that was left is back to its
    // size, while the one that took the piece is still enlarged.
    Seconds(0.15);
    EXPECT_NEAR(wrong->GetTransform().LocalScale().x, wrong->DefaultScale().x, 1e-4);
    EXPECT_NEAR(own->GetTransform().LocalScale().x, own->DefaultScale().x * 1.01f, 1e-4);
    Seconds(0.4);  // the swell is removed 0.4 s after the take
    EXPECT_NEAR(own->GetTransform().LocalScale().x, own->DefaultScale().x, 1e-4);
    // By now 0.75 s have passed since the take, enough for the piece to land and become a child of
    // the bin.
    Seconds(0.2);
    EXPECT_EQ(item->Object().Parent(), &own->Object());
    EXPECT_EQ(item->spriteRenderer->sortingOrder, GameManager::kLandedOrder);
    EXPECT_NEAR(item->GetTransform().Position().y, GameManager::LandingPoint(*own).y, 1e-4);
    // The piece is now scaled by its bin as well, so its local scale is divided by the bin's to
    // keep it at 0.7. In a bin scaled to 0.5, for example, the local scale would be 1.4.
    EXPECT_NEAR(item->GetTransform().LocalScale().x, 0.7f / own->DefaultScale().x, 1e-3);
    EXPECT_EQ(gm->numberOfItemsToSort, 2);
}

TEST_F(LaundryGameTest, WrongBinShakesThenFliesBackWithItsPinsAndAClick) {
    FakeClips({"keypadClick", "blinkWrong"});
    std::vector<BinItemController*> wave = WaitForWave();
    ASSERT_EQ(wave.size(), 3u);
    BinItemController* item = wave[1];
    engine::Vec3 start = item->GetTransform().Position();
    engine::Vec3 drop = GameManager::LandingPoint(*OtherBin(item));
    Grab(item);
    // A pin passes if it is inactive or if it was last told to hide. An active pin may still be on
    // its way out, so being active alone is not an error.
    for (auto* pin : item->clothespinsControllers)
        EXPECT_TRUE(!pin->Object().ActiveSelf() || !pin->LastShown());
    MoveTo(start, drop);
    Touch(0, drop, engine::TouchPhase::Ended);
    ASSERT_NE(item->Object().Parent(), gm->itemsToSort);
    EXPECT_EQ(item->Object().Parent()->Name(), "WrongHolder");
    Seconds(0.45);
    EXPECT_NEAR(item->GetTransform().Position().x, drop.x, 1e-3);  // shaking where it was dropped
    // This makes 0.95 s since the drop, which covers both the shaking and the flight back.
    Seconds(0.5);
    EXPECT_EQ(item->Object().Parent(), gm->itemsToSort);
    EXPECT_NEAR(item->GetTransform().Position().x, start.x, 1e-4);
    EXPECT_NEAR(item->GetTransform().Position().y, start.y, 1e-4);
    EXPECT_TRUE(Draggable(item));
    EXPECT_EQ(item->spriteRenderer->sortingOrder, item->SpritesDefaultSortingOrder());
    // The reverse of the check after the grab: pins in use must be shown again, while a pin this
    // kind of clothing does not need may stay inactive.
    for (auto* pin : item->clothespinsControllers)
        EXPECT_TRUE(!pin->Object().ActiveSelf() || pin->LastShown());
    Seconds(0.1);
    EXPECT_FALSE(item->placedBackOnDelayTimeTrigger.timerRunning);  // the click has sounded
    EXPECT_EQ(gm->numberOfItemsToSort, 3);
    EXPECT_EQ(rt.Find("WrongHolder"), nullptr);

    // Released over no bin: straight back.
    Grab(item);
    MoveTo(start, {start.x, start.y + 1.5f, 0.0f});
    Touch(0, {start.x, start.y + 1.5f, 0.0f}, engine::TouchPhase::Ended);
    // No shaking comes first here, so 0.4 s is enough, against the 0.95 s given to the wrong drop.
    Seconds(0.4);
    EXPECT_NEAR(item->GetTransform().Position().y, start.y, 1e-4);
    EXPECT_TRUE(Draggable(item));
}

TEST_F(LaundryGameTest, ThreeRoundsOfThreeWavesMatchTheBinsThenTheWinningScreen) {
    // Collects where the first piece hangs in each of the nine waves. More than one value at the
    // end shows that the place of a piece is not tied to its index.
    std::set<int> slots;
    for (int round = 0; round < 3; ++round) {
        std::vector<int> binColors;
        for (int wave = 0; wave < 3; ++wave) {
            std::vector<BinItemController*> pieces = WaitForWave();
            ASSERT_EQ(pieces.size(), 3u) << "round " << round << " wave " << wave;
            std::vector<int> colors;
            for (int i = 0; i < 3; ++i)
                colors.push_back(gm->Bins()->Child(i)->GetComponent<BinController>()->ColorId());
            EXPECT_EQ(std::set<int>(colors.begin(), colors.end()).size(), 3u);  // never a shared colour
            // The first wave sets the reference, so its own comparison is trivial. Later waves
            // must match it in child order too, not just as a set of colours.
            if (wave == 0) binColors = colors;
            EXPECT_EQ(colors, binColors);  // the bins stay for the whole round
            // Floats are compared exactly, so the pieces must rest precisely at -5, 0 and 5. Two
            // pieces at one place would make the set smaller.
            std::set<float> xs;
            for (int i = 0; i < 3; ++i) {
                // Piece and bin agree by child index, whatever place on the line the piece has.
                EXPECT_EQ(pieces[static_cast<std::size_t>(i)]->ColorId(),
                          colors[static_cast<std::size_t>(i)]);
                xs.insert(pieces[static_cast<std::size_t>(i)]->GetTransform().LocalPosition().x);
            }
            EXPECT_EQ(xs, (std::set<float>{-5.0f, 0.0f, 5.0f}));
            slots.insert(static_cast<int>(pieces[0]->GetTransform().LocalPosition().x));
            PlayWave(pieces);
        }
    }
    Seconds(0.65);  // the last piece lands
    EXPECT_TRUE(gm->Completed());
    // Three rounds of three waves give nine waves, and no further round or wave may have begun.
    EXPECT_EQ(gm->RoundsStarted(), 3);
    EXPECT_EQ(gm->WavesSpawned(), 9);
    EXPECT_EQ(gm->Bins()->ChildCount(), 3);  // the last bins are not cleaned away
    EXPECT_GT(slots.size(), 1u);
}

TEST_F(LaundryGameTest, PinsFollowTheClothingTableAndTheGloveIsTurned) {
    std::vector<BinItemController*> wave = WaitForWave();
    ASSERT_FALSE(wave.empty());
    BinItemController* item = wave[0];
    // Expected result for one kind of clothing: the number of active pins, the turn of the picture
    // in degrees and the local x of the first pin.
    struct Case {
        ClothingType type;
        int pins;
        float angle;
        float x0;
    };
    const Case cases[] = {{ClothingType::Tshirt, 2, 0.0f, 1.08f},  {ClothingType::Glove, 1, 157.0f, -0.11f},
                          {ClothingType::Sock, 1, 0.0f, 0.32f},    {ClothingType::Underpants, 2, 0.0f, 1.23f},
                          {ClothingType::Shorts, 2, 0.0f, -0.94f}, {ClothingType::Hat, 1, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        // The same piece is reused, so each call must also undo the one before. After the T-shirt
        // the glove has to switch the second pin off, and after the glove the sock has to turn the
        // picture from 157 degrees back to 0.
        item->AddClothespin(c.type);
        int active = 0;
        for (auto* pin : item->clothespinsControllers) active += pin->Object().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, c.pins) << static_cast<int>(c.type);
        EXPECT_NEAR(item->clothespinsControllers[0]->GetTransform().LocalPosition().x, c.x0, 1e-5);
        EXPECT_NEAR(item->spriteRenderer->GetTransform().Rotation(), c.angle, 1e-3);
    }
    item->SetItem(99);  // clamped to the last colour
    EXPECT_EQ(item->ColorId(), GameManager::DifferentColors - 1);
    auto* bin = gm->Bins()->Child(0)->GetComponent<BinController>();
    // A negative colour is raised to 0, the other end of the range.
    bin->SetColor(-3);
    EXPECT_EQ(bin->ColorId(), 0);
    // Without animation the pins of the piece's kind simply switch off and on.
    item->ShowClothespins(false, false);
    EXPECT_FALSE(item->clothespinsControllers[0]->Object().ActiveSelf());
    item->ShowClothespins(true, false);
    EXPECT_TRUE(item->clothespinsControllers[0]->Object().ActiveSelf());
    // The last kind set in the loop was the hat, which uses one pin, so showing the pins again
    // must not wake the second one.
    EXPECT_EQ(item->clothespinsControllers[1]->Object().ActiveSelf(), item->PinCount() > 1);
}

TEST_F(LaundryGameTest, FirstHintAfterThreeIdleSecondsThenEight) {
    engine::SceneObject* hand = gm->hintHand;
    ASSERT_NE(hand, nullptr);
    std::vector<BinItemController*> wave = WaitForWave();
    ASSERT_EQ(wave.size(), 3u);
    Seconds(2.7);
    EXPECT_FALSE(hand->ActiveSelf());
    // Together with the wait before, this is 3.3 s after the wave became playable, just past the
    // first waiting time of 3 s.
    Seconds(0.6);
    EXPECT_TRUE(hand->ActiveSelf());
    GameManager::Pairing shown = *gm->NextPairing();
    EXPECT_NEAR(hand->transform.Position().y, shown.item->GetTransform().Position().y - 0.8f, 0.6f);
    Grab(wave[2]);
    EXPECT_FALSE(hand->ActiveSelf());
    Touch(0, wave[2]->GetTransform().Position(), engine::TouchPhase::Ended);
    EXPECT_EQ(gm->Hint().hintWaitTime, 8.0f);
    // The count starts again with the release: at 7.5 s the hand is still hidden, at 8.3 s it is
    // back.
    Seconds(7.5);
    EXPECT_FALSE(hand->ActiveSelf());
    Seconds(0.8);
    EXPECT_TRUE(hand->ActiveSelf());
}

}  // namespace

// The pops' sounds are timed with the scene's manager: leaving the minigame while the bins pop up
// (the home button) leaves no whoosh to sound later on the map.
class LaundryLeftEarlyTest : public GameFixture {};

TEST_F(LaundryLeftEarlyTest, NoPopSoundOutlivesTheScene) {
    FakeClips({"whoosh", "67 balon poci", "whoosh2"});
    // The sound manager is made in a scene loaded before the minigame, so that there is something
    // to play the pops and the check at the end is not empty.
    rt.RegisterScene("Keep", [this](engine::Scene&) {
        engine::SceneObject* audio = rt.CreateObject("Audio");
        audio->AddComponent<DDOL>();
        audio->AddComponent<AudioManager>();
    });
    rt.RegisterScene("Elsewhere", [](engine::Scene&) {});
    rt.LoadSceneNow("Keep");
    LoadMinigame(MinigameType::LaundryColors);
    // Two frames are far shorter than that delay, so the pops are still pending when the scene is
    // left.
    Frames(2);  // the first bin pops 0.3 s in
    std::vector<std::string> played;
    engine::Log::SetDebugEnabled(true);
    // The lines are copied into strings, because a string_view need not stay valid after the call.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { played.emplace_back(line); });
    rt.LoadSceneNow("Elsewhere");
    // Ten times the delay of the first pop, so a sound still waiting would have come by now.
    Seconds(3);
    // The sink refers to a local vector and must be taken out before the test returns.
    engine::Log::SetSink(nullptr);
    engine::Log::SetDebugEnabled(false);
    // With start position 0, rfind can match only at the beginning of the line, so npos means that
    // the line does not start with this text.
    for (const std::string& line : played)
        EXPECT_EQ(line.rfind("Play sound: ", 0), std::string::npos) << line;
}
