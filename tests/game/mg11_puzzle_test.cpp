#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/minigames/mg11/game_manager.h"
#include "game/minigames/mg11/puzzle_component.h"
#include "game/minigames/mg11/puzzle_piece_component.h"
#include "game/minigames/mg11/puzzle_piece_holder_component.h"
#include "game/minigames/mg11/puzzle_piece_touch_component.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg11;
using engine::TouchPhase;

// The real "Minigame11" scene (without pictures: the rules do not need them), played with
// injected touches.
class SwapPuzzleTest : public GameFixture {
  protected:
    explicit SwapPuzzleTest(int width = 1280, int height = 720) {
        LoadMinigame(MinigameType::Puzzle, width, height);
        gm = GameManager::Instance();
        board = gm->mainPuzzleComponent;
    }

    ;

    PuzzlePieceComponent* Piece(int i) { return board->PuzzlePieceComponents()[static_cast<size_t>(i)]; }
    PuzzlePieceHolderComponent* Holder(int i) {
        return board->PuzzlePieceHolderComponents()[static_cast<size_t>(i)];
    }
    static engine::Vec3 Pos(const engine::Component* c) { return c->GetTransform().Position(); }
    void DropAt(PuzzlePieceComponent* p, engine::Vec3 to) { GameFixture::DropAt(Pos(p), to); }
    bool TouchOn(int i) { return Piece(i)->PieceTouchComponent()->Enabled(); }
    // Whether piece i rests on the holder it is paired with.
    bool Seated(int i) {
        PuzzlePieceComponent* p = Piece(i);
        return p->ParentHolderComponent() && p->ParentHolderComponent()->PuzzlePieceChildComponent() == p &&
               engine::Vec3::Distance(Pos(p), Pos(p->ParentHolderComponent())) < 1e-3f;
    }
    void UntilPlayable() {
        for (int i = 0; i < 60 * 10; ++i) {
            if (gm->Playable()) return;
            Frames(1);
        }
        ADD_FAILURE() << "the picture never became playable";
    }
    // Puts piece arrangement[i] into holder i.
    void Arrange(std::array<int, 4> arrangement) {
        for (int i = 0; i < 4; ++i)
            board->SetDefaultPuzzlePieceParent(Piece(arrangement[static_cast<size_t>(i)]), Holder(i));
    }
    // Plays the hint's moves until the picture is whole; the frames after the last drop are left to
    // the caller.
    void SolvePicture() {
        for (int move = 0; move < 4 && !board->IsPuzzleComplete(); ++move) {
            UntilPlayable();
            std::optional<GameManager::HintPair> pair = gm->NextHintPair();
            ASSERT_TRUE(pair);
            DropAt(pair->piece, Pos(pair->holder));
        }
        ASSERT_TRUE(board->IsPuzzleComplete());
    }
    int StarParticles() {
        auto* stars = minigames::shared::particles::VfxBrightStars::Instance();
        return stars ? stars->Object().GetComponent<engine::ParticleEmitter>()->ParticleCount() : -1;
    }

    GameManager* gm = nullptr;
    PuzzleComponent* board = nullptr;
};

}  // namespace

TEST_F(SwapPuzzleTest, FirstPictureIsSeenWholeThenShuffledAmongTheHoldersAndGrowsBack) {
    ASSERT_NE(board, nullptr);
    EXPECT_GE(board->CurrentPuzzle(), 0);
    EXPECT_LT(board->CurrentPuzzle(), 6);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Piece(i)->ParentHolderComponent(), Holder(i));
        EXPECT_EQ(Piece(i)->CorrectPositionId(), i);
        EXPECT_EQ(Holder(i)->PositionId(), i);
        EXPECT_EQ(board->backgroundPieces[static_cast<size_t>(i)]->sprite, Piece(i)->spriteRenderer->sprite);
    }
    Frames(1);
    Seconds(0.95);
    EXPECT_TRUE(board->IsPuzzleComplete());  // whole for a second
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Seated(i));
        EXPECT_FALSE(TouchOn(i));
        EXPECT_FLOAT_EQ(Piece(i)->GetTransform().LocalScale().x, 1.0f);
    }
    Seconds(0.3);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Piece(i)->GetTransform().LocalScale().x, 0.0f, 1e-4);  // shrunk away
    EXPECT_TRUE(board->IsPuzzleComplete());
    Seconds(0.45);
    ASSERT_GE(board->LastArrangement(), 0);
    EXPECT_FALSE(board->IsPuzzleComplete());
    const auto& arrangement = PuzzleComponent::kArrangements[static_cast<size_t>(board->LastArrangement())];
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Holder(i)->PuzzlePieceChildComponent(), Piece(arrangement[static_cast<size_t>(i)]));
        EXPECT_TRUE(Seated(i));
        EXPECT_FALSE(TouchOn(i));
    }
    Seconds(0.1);
    EXPECT_FALSE(gm->Playable());
    UntilPlayable();  // 0.3 s after the shuffle, grown back
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Piece(i)->GetTransform().LocalScale().x, 1.0f, 1e-4);
    // The idle hint shows the piece of the first wrong holder 3 s later.
    Seconds(2.95);
    EXPECT_FALSE(gm->hintHand->ActiveSelf());
    Seconds(0.1);
    ASSERT_TRUE(gm->hintHand->ActiveSelf());
    std::optional<GameManager::HintPair> pair = gm->NextHintPair();
    ASSERT_TRUE(pair);
    engine::Vec3 hand = gm->hintHand->transform.Position();
    EXPECT_NEAR(hand.x, Pos(pair->piece).x + 1.0f, 0.05f);
    EXPECT_NEAR(hand.y, Pos(pair->piece).y - 1.0f, 0.05f);
    EXPECT_EQ(pair->holder, Holder(pair->piece->CorrectPositionId()));
    Touch(0, Pos(Piece(0)), TouchPhase::Began);  // a pick-up hides it at once
    EXPECT_FALSE(gm->hintHand->ActiveSelf());
}

// Arrangement {2, 0, 3, 1}: no piece in place, and no single swap can finish the picture. Piece 2
// (in holder 0) is dropped at points around the holders.
TEST_F(SwapPuzzleTest, ADropNearAnotherHolderSwapsAndAnyOtherDropFliesHome) {
    struct Case {
        const char* what;
        int holder;          // drop at this holder's centre ...
        engine::Vec3 shift;  // ... moved by this
        int swapsWith;       // the holder whose piece changes place with piece 2, -1 for none
    };
    const Case cases[] = {
        {"2.9 right of holder 1", 1, {2.9f, 0.0f, 0.0f}, 1},
        {"3.1 right of holder 1", 1, {3.1f, 0.0f, 0.0f}, -1},
        {"2.9 below holder 3", 3, {0.0f, -2.9f, 0.0f}, 3},
        {"on the own holder", 0, {0.4f, -0.4f, 0.0f}, -1},
        {"between holders 0 and 1, nearer 1", 1, {-1.5f, 0.0f, 0.0f}, 1},
        {"far from every holder", 0, {-6.0f, 0.0f, 0.0f}, -1},
    };
    UntilPlayable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arrange({2, 0, 3, 1});
        PuzzlePieceComponent* moved = Piece(2);
        PuzzlePieceComponent* other =
            c.swapsWith >= 0 ? Holder(c.swapsWith)->PuzzlePieceChildComponent() : nullptr;
        DropAt(moved, Pos(Holder(c.holder)) + c.shift);
        EXPECT_FALSE(moved->PieceTouchComponent()->Enabled());  // off while it flies
        EXPECT_TRUE(engine::Tween::IsTweening(&moved->Object()));
        Seconds(0.55);
        EXPECT_EQ(moved->ParentHolderComponent(), Holder(c.swapsWith >= 0 ? c.swapsWith : 0));
        if (other) {
            EXPECT_EQ(other->ParentHolderComponent(), Holder(0));
            EXPECT_EQ(Holder(0)->PuzzlePieceChildComponent(), other);
            // The pieces keep their places in the hierarchy; only the pairing and the places change.
            EXPECT_EQ(moved->Object().Parent(), &Holder(0)->Object());
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Seated(i)) << "piece " << i;
            EXPECT_TRUE(TouchOn(i)) << "piece " << i;
        }
        EXPECT_FALSE(board->IsPuzzleComplete());
        EXPECT_TRUE(gm->Hint().hintActive);  // the landing restarts the idle hint
    }
}

TEST_F(SwapPuzzleTest, TouchingPiecesOneAfterAnotherStacksTheLastOnTop) {
    UntilPlayable();
    const int d = Piece(0)->DefaultSortingOrder();
    for (int i : {0, 1, 2}) {
        Touch(0, Pos(Piece(i)), TouchPhase::Began);
        EXPECT_EQ(Piece(i)->SortingOrder(), d + 2);
        Touch(0, Pos(Piece(i)), TouchPhase::Ended);  // a tap flies home
        Seconds(0.5);
    }
    EXPECT_EQ(Piece(2)->SortingOrder(), d + 2);
    EXPECT_EQ(Piece(1)->SortingOrder(), d + 1);
    EXPECT_EQ(Piece(0)->SortingOrder(), d);
    EXPECT_EQ(Piece(3)->SortingOrder(), d);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Seated(i));
}

TEST_F(SwapPuzzleTest, ThreeDifferentPicturesLaterOnesAlreadyShuffledThenComplete) {
    std::set<int> shown;
    for (int picture = 0; picture < 3; ++picture) {
        SCOPED_TRACE(picture);
        UntilPlayable();
        EXPECT_TRUE(gm->Hint().hintActive);  // every picture starts its idle hint
        for (const engine::SpriteRenderer* ghost : board->backgroundPieces)
            EXPECT_TRUE(ghost->Object().ActiveSelf());
        shown.insert(board->CurrentPuzzle());
        EXPECT_EQ(board->puzzlesList.size(), 5u - static_cast<size_t>(picture));
        SolvePicture();
        // The completing swap: touch goes off at once, both pieces still fly in.
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(TouchOn(i));
        int flying = 0;
        for (int i = 0; i < 4; ++i) flying += engine::Tween::IsTweening(&Piece(i)->Object()) ? 1 : 0;
        EXPECT_EQ(flying, 2);
        EXPECT_FALSE(gm->Hint().hintActive);
        Seconds(0.55);
        EXPECT_EQ(StarParticles(), 0);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Seated(i));
        Seconds(0.1);
        EXPECT_GT(StarParticles(), 0);  // stars over the board 0.6 s after the swap
        Seconds(0.35);
        for (const engine::SpriteRenderer* ghost : board->backgroundPieces)
            EXPECT_FALSE(ghost->Object().ActiveSelf());
        if (picture == 2) break;
        EXPECT_FALSE(gm->Completed());
        // The next picture: hidden after 1 s, put on the board 0.6 s later already shuffled.
        const int before = board->CurrentPuzzle();
        Seconds(1.3);
        EXPECT_EQ(board->CurrentPuzzle(), before);
        Seconds(0.45);
        EXPECT_NE(board->CurrentPuzzle(), before);
        EXPECT_FALSE(board->IsPuzzleComplete());
        EXPECT_FALSE(TouchOn(0));
    }
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(gm->Completed());  // 0.9 s after the third picture's last swap
    Seconds(3);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(TouchOn(i));
}

TEST_F(SwapPuzzleTest, PicturesDoNotRepeatUntilEveryPictureHasBeenUsed) {
    board->puzzlesList.clear();
    for (int round = 0; round < 2; ++round) {
        std::set<int> seen;
        for (int i = 0; i < 6; ++i) {
            board->InitializeRandomPuzzle();
            seen.insert(board->CurrentPuzzle());
        }
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5})) << "round " << round;
        EXPECT_TRUE(board->puzzlesList.empty());
    }
}

// The last swap finishes the picture while a second finger holds a piece that was already right:
// that piece is taken from the finger and flies home with the others, so the whole picture sits in
// place; the still-down finger moves nothing any more.
TEST_F(SwapPuzzleTest, ASolvingSwapSendsAPieceHeldByAnotherFingerHome) {
    UntilPlayable();
    Arrange({0, 2, 1, 3});  // pieces 0 and 3 are right; 1 and 2 are swapped
    const engine::Vec3 away = Pos(Holder(0)) + engine::Vec3{-5.0f, 0.0f, 0.0f};
    Touches({{1, Pos(Piece(0)), TouchPhase::Began}});
    Touches({{1, away, TouchPhase::Moved}});
    EXPECT_NEAR(Pos(Piece(0)).x, away.x, 1e-3);
    const engine::Vec3 from = Pos(Piece(1)), to = Pos(Holder(1));
    Touches({{1, away, TouchPhase::Stationary}, {0, from, TouchPhase::Began}});
    Touches({{1, away, TouchPhase::Stationary}, {0, to, TouchPhase::Moved}});
    Touches({{1, away, TouchPhase::Stationary}, {0, to, TouchPhase::Ended}});
    EXPECT_TRUE(board->IsPuzzleComplete());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(TouchOn(i));
    EXPECT_TRUE(engine::Tween::IsTweening(&Piece(0)->Object()));
    EXPECT_TRUE(gm->multiTouchManagerComponent->ActiveDraggableGameObjectByFingerIdList().empty());
    for (int f = 0; f < 36; ++f)
        Touches({{1, away + engine::Vec3{0.0f, 0.01f * f, 0.0f}, TouchPhase::Moved}});
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Seated(i)) << "piece " << i;
    Touches({{1, away, TouchPhase::Ended}});
    EXPECT_TRUE(Seated(0));
}

namespace {
class SwapPuzzleCameraTest : public ::testing::WithParamInterface<ScreenCamera>, public SwapPuzzleTest {
  protected:
    SwapPuzzleCameraTest() : SwapPuzzleTest(GetParam().width, GetParam().height) {}
};
}  // namespace

// Squarish screens see one more unit above and below; the camera does not move.
TEST_P(SwapPuzzleCameraTest, CameraWidensOnlyBelowAspect1_4) {
    ExpectMainCamera(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, SwapPuzzleCameraTest,
                         ::testing::Values(ScreenCamera{1280, 720, 6.0f}, ScreenCamera{1280, 800, 6.0f},
                                           ScreenCamera{1024, 768, 7.0f}));
