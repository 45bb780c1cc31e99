#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "game/app/mono_singleton.h"
#include "game/audio/audio_manager.h"
#include "game/audio/sfx_definitions.h"
#include "game/minigames/mg09/card_component.h"
#include "game/minigames/mg09/card_shape_group_component.h"
#include "game/minigames/mg09/card_touch_controller.h"
#include "game/minigames/mg09/game_manager.h"
#include "game/screens/winning_screen_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::TouchPhase;
using namespace minigames::mg09;

struct FingerEvent {
    int finger;
    TouchPhase phase;
    const CardComponent* card;
};

// The real "Minigame09" scene with an audio manager whose plays are counted, played with fingers.
class PairsTest : public GameFixture {
  protected:
    PairsTest() {
        auto& audio = engine::AudioSystem::Get();
        audio.clipsLoaded = true;
        for (const SoundDefinition& def : SfxDefinitions::soundDefs) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = def.filename;
            clip->sampleRate = 48000;
            clip->channels = 1;
            clip->samples.assign(4800, 3277);  // 0.1 of full scale
            audio.clips.Add(clip);
        }
        engine::Log::SetDebugEnabled(true);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
            constexpr std::string_view kPlay = "Play sound: ";
            if (line.starts_with(kPlay)) ++plays[std::string(line.substr(kPlay.size()))];
        });
        engine::SceneObject* audioObj = rt.CreateObject("Audio");
        audioObj->AddComponent<DDOL>();
        audioObj->AddComponent<AudioManager>();
        rt.SetScreenSize(1280, 720);
        minigames::RegisterMinigameScene(rt, MinigameType::Pairs);
    }
    ~PairsTest() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetDebugEnabled(false);
    }

    void Load(std::uint64_t seed = 7) {
        rt.Rng().Seed(seed);
        rt.LoadSceneNow("Minigame09");
        gm = GameManager::Instance();
        Frames(1);  // the manager's Start deals the first group
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gm->currentCardShapeGroupComponent, nullptr);
    }
    CardShapeGroupComponent* Group() const { return gm->currentCardShapeGroupComponent; }
    std::vector<CardComponent*>& Cards() const { return Group()->cardComponents; }

    engine::Vec2 ScreenOf(const CardComponent* card) const {
        engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(card->GetTransform().Position());
        return {s.x, s.y};
    }
    // One frame with these finger events (each at the centre of its card).
    void Fingers(std::initializer_list<FingerEvent> events) {
        engine::InputFrame in;
        for (const FingerEvent& e : events) in.touches.push_back({e.finger, ScreenOf(e.card), {}, e.phase});
        rt.Frame(1.0 / 60, in);
    }
    void Tap(const CardComponent* card, int finger = 0) {
        Fingers({{finger, TouchPhase::Began, card}});
        Fingers({{finger, TouchPhase::Ended, card}});
    }
    bool Until(const std::function<bool()>& done, double seconds = 5.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static bool Idle(const CardShapeGroupComponent* g) {
        if (!g->CardsInteractable()) return false;
        for (const CardComponent* c : g->cardComponents)
            if (c->Turning()) return false;
        return true;
    }
    void WaitIdle() {
        ASSERT_TRUE(Until([&] { return Idle(Group()); }));
    }
    // The two cards showing `face`, or two cards with different faces.
    std::pair<CardComponent*, CardComponent*> PairOf(int face) const {
        std::vector<CardComponent*> found;
        for (CardComponent* c : Cards())
            if (c->CardId == face) found.push_back(c);
        return {found.at(0), found.at(1)};
    }
    std::pair<CardComponent*, CardComponent*> Different() const {
        for (CardComponent* a : Cards())
            for (CardComponent* b : Cards())
                if (a->CardId != b->CardId) return {a, b};
        return {nullptr, nullptr};
    }
    static float PressScale(const CardComponent* card) {
        return card->Object().Child(0)->Child(0)->transform.LocalScale().x;
    }
    // The winning screen has been raised (its dim and balloons show). Its hand-over to the next
    // scene needs the overlay, which a scene started on its own does not have.
    static bool WinningShown(const WinningScreenController* win) {
        return win->Object().ChildCount() > 0 && win->Object().Child(0)->ActiveSelf();
    }

    GameManager* gm = nullptr;
    std::map<std::string, int> plays;
};

TEST_F(PairsTest, DealsPairsOfRandomFacesFaceDownWithTapsOffUntilTheDealEnds) {
    std::set<std::size_t> firstGroupSizes;
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        plays.clear();
        Load(seed);
        CardShapeGroupComponent* g = Group();
        const std::size_t n = Cards().size();
        firstGroupSizes.insert(n);
        EXPECT_EQ(n, gm->TemplateOfGroup(0) == 0 ? 4u : 6u);
        EXPECT_EQ(gm->TemplateOfGroup(1), 1);
        EXPECT_EQ(gm->TemplateOfGroup(2), 1);
        EXPECT_EQ(g->pairsToFind, static_cast<int>(n / 2));
        // p distinct faces, each on exactly two cards, all face down with the theme's back.
        std::map<int, int> faces;
        for (CardComponent* c : Cards()) {
            ++faces[c->CardId];
            EXPECT_GE(c->CardId, 0);
            EXPECT_LT(c->CardId, CardShapeGroupComponent::NumberOfDifferentCardFaceItems);
            EXPECT_EQ(c->backId, gm->CurrentTheme()->CardBackId);
            EXPECT_FALSE(c->FaceShown());
        }
        EXPECT_EQ(faces.size(), n / 2);
        for (auto [face, count] : faces) EXPECT_EQ(count, 2) << "face " << face;
        // Only the theme's background shows.
        for (std::size_t b = 0; b < gm->backgrounds.size(); ++b)
            EXPECT_EQ(gm->backgrounds[b]->ActiveSelf(),
                      static_cast<int>(b) == gm->CurrentTheme()->BackgroundId);
        // A tap during the deal does nothing.
        EXPECT_FALSE(g->CardsInteractable());
        Tap(Cards().front());
        EXPECT_TRUE(g->faceUpCards.empty());
        ASSERT_TRUE(Until([&] { return g->CardsInteractable(); }));
        EXPECT_GE(rt.Time() + 1e-3, g->spawnCardsTimeline->Duration());
        EXPECT_EQ(g->cardSpawnedCounter, static_cast<int>(n));
        EXPECT_EQ(plays["itemJumpToBox"], static_cast<int>(n));
        EXPECT_EQ(plays.count("spawnWhoosh"), 0u);  // the instant face-down turn is silent
    }
    EXPECT_EQ(firstGroupSizes, (std::set<std::size_t>{4, 6}));
}

TEST_F(PairsTest, EqualFacesStayOpenWithStarsDifferentOnesBlinkAndClose) {
    Load();
    WaitIdle();
    CardShapeGroupComponent* g = Group();
    const int pairs = g->pairsToFind;

    // Two different faces: both blink ("blinkWrong" twice) and end face down and tappable.
    CardComponent *a, *b;  // plain variables: lambdas below capture them
    std::tie(a, b) = Different();
    Tap(a);
    Tap(b);
    EXPECT_EQ(g->faceUpCards.size(), 2u);
    EXPECT_FALSE(g->CardsInteractable());
    EXPECT_FALSE(a->Interactable());
    ASSERT_TRUE(Until([&] { return a->wrongCardTimeline->IsPlaying(); }));
    EXPECT_TRUE(b->wrongCardTimeline->IsPlaying());
    EXPECT_EQ(plays["blinkWrong"], 2);
    ASSERT_TRUE(Until([&] { return g->CardsInteractable(); }));
    EXPECT_TRUE(g->faceUpCards.empty());
    EXPECT_EQ(g->cardFacesShown, 0);
    for (CardComponent* c : {a, b}) {
        EXPECT_FALSE(c->FaceShown());
        EXPECT_TRUE(c->Interactable());
        EXPECT_FALSE(c->found);
    }
    EXPECT_EQ(g->pairsToFind, pairs);

    // Equal faces: they stay open for good, each sparkles, "itemPlacedOk" once.
    CardComponent *c, *d;  // plain variables: lambdas below capture them
    std::tie(c, d) = PairOf(a->CardId);
    Tap(c);
    Tap(d);
    ASSERT_TRUE(Until([&] { return c->found; }));
    EXPECT_EQ(plays["itemPlacedOk"], 1);
    EXPECT_EQ(g->pairsToFind, pairs - 1);
    EXPECT_TRUE(g->CardsInteractable());
    EXPECT_FALSE(c->breatheTimeline->IsPlaying());
    Frames(2);
    for (CardComponent* card : {c, d}) {
        EXPECT_TRUE(card->found);
        EXPECT_TRUE(card->FaceShown());
        EXPECT_FALSE(card->Interactable());
        EXPECT_GT(card->starParticleSystem->ParticleCount(), 0);
    }
    EXPECT_EQ(plays["spawnWhoosh"], 4);  // one per turn up; the blink closes the wrong pair itself
    // Tapping a found card does nothing.
    Tap(c);
    EXPECT_TRUE(g->faceUpCards.empty());
}

TEST_F(PairsTest, TheOneOpenCardTapsClosedAndACardOpenedMeanwhileStandsAlone) {
    Load();
    WaitIdle();
    CardShapeGroupComponent* g = Group();
    CardComponent *a, *b;  // plain variables: lambdas below capture them
    std::tie(a, b) = Different();
    Tap(a);
    EXPECT_FALSE(a->Interactable());  // turning
    WaitIdle();
    EXPECT_TRUE(a->FaceShown());
    EXPECT_TRUE(a->Interactable());  // the one open card may be turned back
    EXPECT_EQ(g->cardFacesShown, 1);

    // Turn it back; while it closes, open another card: that card is the only open one, and its
    // end of turn judges nothing.
    Tap(a);
    EXPECT_TRUE(g->faceUpCards.empty());
    EXPECT_FALSE(a->Interactable());
    Tap(b);
    ASSERT_EQ(g->faceUpCards.size(), 1u);
    ASSERT_TRUE(Until([&] { return a->Interactable(); }));  // tappable again once its hide ended
    EXPECT_FALSE(a->FaceShown());
    WaitIdle();
    EXPECT_TRUE(b->FaceShown());
    EXPECT_TRUE(b->Interactable());
    EXPECT_EQ(g->faceUpCards.size(), 1u);
    EXPECT_EQ(g->cardFacesShown, 1);
    EXPECT_EQ(plays.count("blinkWrong"), 0u);
    EXPECT_EQ(plays.count("itemPlacedOk"), 0u);

    // The game goes on as usual: b's partner makes a pair.
    CardComponent *c, *d;  // plain variables: lambdas below capture them
    std::tie(c, d) = PairOf(b->CardId);
    Tap(c == b ? d : c);
    ASSERT_TRUE(Until([&] { return b->found; }));
    EXPECT_EQ(plays["itemPlacedOk"], 1);
}

TEST_F(PairsTest, FingersPressTheirOwnCardAndTheCardUnderTheLiftTurns) {
    Load();
    WaitIdle();
    CardShapeGroupComponent* g = Group();
    CardComponent* a = Cards()[0];
    CardComponent* b = Cards()[1];
    CardComponent* c = Cards()[2];

    // Two fingers press two cards: both squash. The system cancels one: it springs back, no turn.
    Fingers({{0, TouchPhase::Began, a}, {1, TouchPhase::Began, c}});
    EXPECT_FLOAT_EQ(PressScale(a), CardTouchController::kPressedScale);
    EXPECT_FLOAT_EQ(PressScale(c), CardTouchController::kPressedScale);
    Fingers({{0, TouchPhase::Stationary, a}, {1, TouchPhase::Canceled, c}});
    EXPECT_FLOAT_EQ(PressScale(c), 1.0f);
    EXPECT_FLOAT_EQ(PressScale(a), CardTouchController::kPressedScale);
    EXPECT_TRUE(g->faceUpCards.empty());

    // Finger 0 began on a and lifts over b: b turns, a does not, a springs back.
    Fingers({{0, TouchPhase::Moved, b}});
    Fingers({{0, TouchPhase::Ended, b}});
    EXPECT_FLOAT_EQ(PressScale(a), 1.0f);
    ASSERT_EQ(g->faceUpCards.size(), 1u);
    EXPECT_EQ(g->faceUpCards.front(), b);
    EXPECT_FALSE(a->Turning());
    WaitIdle();

    // Three fingers lift in one frame over three closed cards: only two open.
    std::vector<CardComponent*> closed;
    for (CardComponent* card : Cards())
        if (card != b) closed.push_back(card);
    Tap(b);  // close b first
    WaitIdle();
    Fingers({{0, TouchPhase::Began, closed[0]},
             {1, TouchPhase::Began, closed[1]},
             {2, TouchPhase::Began, closed[2]}});
    Fingers({{0, TouchPhase::Ended, closed[0]},
             {1, TouchPhase::Ended, closed[1]},
             {2, TouchPhase::Ended, closed[2]}});
    EXPECT_EQ(g->faceUpCards.size(), 2u);
    EXPECT_FALSE(closed[2]->Turning());
    EXPECT_TRUE(closed[2]->Interactable());
    for (CardComponent* card : closed) EXPECT_FLOAT_EQ(PressScale(card), 1.0f);
}

TEST_F(PairsTest, ThreeGroupsThenTheWinningScreenWithTheLastGroupLeftOnTheTable) {
    Load();
    WinningScreenController* win = WinningScreenController::Instance();
    ASSERT_NE(win, nullptr);
    for (int group = 0; group < GameManager::CardShapeGroupsToSolve; ++group) {
        WaitIdle();
        CardShapeGroupComponent* g = Group();
        engine::Ref<CardShapeGroupComponent> ref(g);
        EXPECT_EQ(Cards().size(), group == 0 ? (gm->TemplateOfGroup(0) == 0 ? 4u : 6u) : 6u);
        std::set<int> faces;
        for (CardComponent* c : Cards()) faces.insert(c->CardId);
        for (int face : faces) {
            WaitIdle();
            auto [x, y] = PairOf(face);
            Tap(x);
            Tap(y);
        }
        ASSERT_TRUE(Until([&] { return g->pairsToFind == 0; }));
        const double lastMatch = rt.Time();
        ASSERT_TRUE(Until([&] { return gm->cardShapeGroupsSolved == group + 1; }));
        EXPECT_NEAR(rt.Time() - lastMatch, CardShapeGroupComponent::kAllPairsFoundDelay, 0.05);
        if (group < 2) {
            Frames(1);
            EXPECT_FALSE(ref);  // replaced by a new group
            EXPECT_EQ(gm->GroupsDealt(), group + 2);
            EXPECT_FALSE(WinningShown(win));
        } else {
            EXPECT_TRUE(WinningShown(win));
            EXPECT_TRUE(gm->Completed());
            Frames(10);
            EXPECT_TRUE(ref);  // the last group stays on the table
            EXPECT_EQ(gm->GroupsDealt(), 3);
        }
    }
    EXPECT_EQ(plays["itemPlacedOk"], static_cast<int>(gm->TemplateOfGroup(0) == 0 ? 2 + 3 + 3 : 3 + 3 + 3));
}

}  // namespace
