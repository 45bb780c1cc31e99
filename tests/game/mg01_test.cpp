/*
 * Plays the Minigame01 puzzle scene with simulated touches and checks how pieces scatter, snap
 * home, come back from a wrong drop and give way to the next puzzle. The fixture loads the scene
 * and keeps a pointer to the current puzzle, and its piece helpers read through that pointer. A
 * test that finishes a puzzle must therefore refresh the pointer before it handles pieces again.
 * Waits add up from the moment the scene is loaded, so their order matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/camera.h"
#include "game/minigames/mg01_mg02/game_manager.h"
#include "game/minigames/mg01_mg02/puzzle_piece_touch_controller.h"
#include "game/minigames/mg01_mg02/scene.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::mg01_mg02;

class PuzzleSceneTest : public GameFixture {
  protected:
    PuzzleSceneTest() {
        LoadScene(RegisterScenes, "Minigame01");
        Frames(1);
        gm = GameManager::Instance();
        puzzle = gm->currentPuzzle;
    }
    PuzzlePieceController* Piece(int i) { return puzzle->puzzlePieceControllers[static_cast<size_t>(i)]; }
    engine::Vec3 Pos(int i) { return Piece(i)->GetTransform().Position(); }
    size_t Held() { return gm->multiTouchManagerComponent->ActiveDraggableGameObjectByFingerIdList().size(); }
    // The finger goes down where the piece stands at the time of the call. The qualified name is
    // needed because this overload hides the base one.
    void DropAt(int i, engine::Vec3 to) { GameFixture::DropAt(Pos(i), to); }
    GameManager* gm = nullptr;
    PuzzleController* puzzle = nullptr;
};

}  // namespace

TEST_F(PuzzleSceneTest, PiecesScatterToFourCornersAndTouchOpensAfterTheFourth) {
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->Object().Name(), "Puzzle0");
    // The fourth piece is still closed here and open 0.3 s later, which pins the opening between
    // about 2.45 s and 2.75 s.
    Seconds(2.45);
    EXPECT_FALSE(Piece(3)->TouchController()->Enabled());
    Seconds(0.3);
    std::set<std::pair<int, int>> corners;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Piece(i)->TouchController()->Enabled());
        engine::Vec3 local = Piece(i)->GetTransform().LocalPosition();
        // Rounding removes float noise, and the set ignores which piece took which corner. Two
        // pieces in one corner would leave fewer than four entries.
        corners.insert({static_cast<int>(std::lround(local.x)), static_cast<int>(std::lround(local.y))});
    }
    EXPECT_EQ(corners, (std::set<std::pair<int, int>>{{-7, 3}, {7, 3}, {-7, -3}, {7, -3}}));
    EXPECT_EQ(gm->multiTouchManagerComponent->DraggableGameObjects().size(), 4u);
}

TEST_F(PuzzleSceneTest, APieceSnapsDuringTheDragAndLeavesTheStillDownFinger) {
    Seconds(3);
    engine::Vec3 home = Piece(0)->FinalPosition();
    Touch(0, Pos(0), engine::TouchPhase::Began);
    EXPECT_EQ(Held(), 1u);
    Touch(0, {home.x + 0.5f, home.y - 0.5f, 0}, engine::TouchPhase::Moved);  // the collider covers home
    // No Ended has been sent yet, so the drag itself must have closed the piece.
    EXPECT_FALSE(Piece(0)->TouchController()->Enabled());
    for (int f = 0; f < 30; ++f) Touch(0, {home.x + 0.5f, home.y - 0.5f, 0}, engine::TouchPhase::Stationary);
    EXPECT_EQ(Held(), 0u);  // the finger is still down but holds nothing
    EXPECT_TRUE(Piece(0)->AtHome());
    EXPECT_EQ(puzzle->PiecesToSort, 3);
    Touch(0, home, engine::TouchPhase::Ended);
    // The late lift must not count the same piece a second time.
    EXPECT_EQ(puzzle->PiecesToSort, 3);
}

TEST_F(PuzzleSceneTest, AWrongDropShakesThenReturnsAndADropFarFromEveryHomeReturnsAtOnce) {
    Seconds(3);
    engine::Vec3 start = Pos(0);
    engine::Vec3 otherHome = Piece(1)->FinalPosition();
    DropAt(0, {otherHome.x + 1.4f, otherHome.y, 0});
    EXPECT_EQ(WrongHolders(), 1);
    EXPECT_NE(Piece(0)->Object().Parent(), puzzle->Pieces);
    Seconds(0.4);
    EXPECT_NEAR(Pos(0).x, otherHome.x + 1.4f, 1e-3);  // shaking in place
    Seconds(0.4);
    EXPECT_EQ(WrongHolders(), 0);
    EXPECT_EQ(Piece(0)->Object().Parent(), puzzle->Pieces);
    EXPECT_NEAR(Pos(0).x, start.x, 1e-3);
    EXPECT_NEAR(Pos(0).y, start.y, 1e-3);
    EXPECT_TRUE(Piece(0)->TouchController()->Enabled());

    // At 1.4 units from the other home the drop counted as wrong, at 1.6 it counts as a drop on
    // nothing, so the reach along x ends between the two.
    DropAt(0, {otherHome.x + 1.6f, otherHome.y, 0});
    EXPECT_EQ(WrongHolders(), 0);
    Seconds(0.3);
    EXPECT_NEAR(Pos(0).x, start.x, 1e-3);
    EXPECT_EQ(puzzle->PiecesToSort, 4);
}

TEST_F(PuzzleSceneTest, PickingUpHidesTheHintAndTheLastPuzzleNeverShowsIt) {
    Seconds(3.2);
    EXPECT_TRUE(gm->hintHand->ActiveSelf());  // 3 s after the round began
    Touch(0, Pos(2), engine::TouchPhase::Began);
    EXPECT_FALSE(gm->hintHand->ActiveSelf());
    Touch(0, Pos(2), engine::TouchPhase::Ended);
    Seconds(0.5);
    // Solve the first two puzzles by dropping each piece on its home.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            DropAt(i, Piece(i)->FinalPosition());
            Seconds(0.5);
        }
        EXPECT_EQ(puzzle->PiecesToSort, 0);
        Seconds(4.6);  // the next puzzle starts 4.6 s after the last piece
        ASSERT_NE(gm->currentPuzzle, puzzle);
        // Without this the helpers would go on using the pieces of the finished puzzle.
        puzzle = gm->currentPuzzle;
        Seconds(2.7);  // scattered
    }
    EXPECT_EQ(puzzle->Object().Name(), "Puzzle2");
    EXPECT_TRUE(gm->puzzlesToComplete.empty());
    bool shown = false;
    // Looking after each of the 900 frames also catches a hint that appears only briefly.
    for (int f = 0; f < 60 * 15; ++f) {
        Frames(1);
        shown |= gm->hintHand->ActiveSelf();
    }
    EXPECT_FALSE(shown);
    EXPECT_NEAR(engine::Camera::Main()->GetTransform().Position().x, puzzle->GetTransform().Position().x,
                1e-3);
}
