/*
 * Builds the puzzle scene: camera, backdrop, board and finally the manager that runs the play.
 * BuildBoard creates a faint quarter, a holder and a piece for each of the four places and
 * registers them with PuzzleComponent in the same order. Those lists are looked up by position id,
 * so the order is part of the contract. Pieces and faint quarters get their pictures, and the
 * pieces their pairings, later from InitializeRandomPuzzle.
 */
#include "game/minigames/mg11/scene.h"

#include <array>
#include <string>

#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg11/game_manager.h"
#include "game/minigames/mg11/puzzle_component.h"
#include "game/minigames/mg11/puzzle_piece_component.h"
#include "game/minigames/mg11/puzzle_piece_holder_component.h"
#include "game/minigames/mg11/puzzle_piece_touch_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg11 {

namespace {

// Back to front: board, faint quarters, pieces. A touched piece rises by kPieceRaise to 12, still
// above its neighbours.
constexpr int kBoardOrder = 5;
constexpr int kBackgroundPieceOrder = 6;
constexpr int kPieceOrder = 10;

constexpr engine::Vec3 kBoardPlace{0.0f, -0.4f, 0.0f};
// Slightly less than the 3.6 between holders, so the touch boxes of neighbouring pieces at rest
// leave a gap of 0.1 and do not overlap.
constexpr float kPieceSize = 3.5f;
// Holder i sits at kHolders[i] around the board's centre: top-left, top-right, bottom-left,
// bottom-right (the board picture's four wells).
constexpr std::array<engine::Vec2, PuzzleComponent::kPieceCount> kHolders{
    {{-1.8f, 1.8f}, {1.8f, 1.8f}, {-1.8f, -1.8f}, {1.8f, -1.8f}}};
// Must follow the order of kHolders. If the two differed, a picture counted as solved would show
// its quarters in the wrong wells.
constexpr std::array<const char*, PuzzleComponent::kPieceCount> kQuarters{"tl", "tr", "bl", "br"};
// The pictures of the board, each cut in quarters ("quarters-<name>-tl" ...).
constexpr std::array<const char*, 6> kPictures{"farm", "fire-engine", "rocket",
                                               "sea",  "rainbow",     "teddy-bear"};
// The faint quarter under each holder.
constexpr engine::Color kBackgroundTint{1.0f, 1.0f, 1.0f, 0.3f};

using shared::frame::AddBox;
using shared::frame::AddObject;
using shared::frame::AddSprite;

PuzzleVisualDataConfiguration Pictures() {
    PuzzleVisualDataConfiguration config;
    for (const char* name : kPictures) {
        PuzzleData picture;
        // The loop index becomes the quarter's position id as well as its name: for "farm", id 2
        // asks for "quarters-farm-bl" and belongs in holder 2, bottom-left.
        for (int id = 0; id < PuzzleComponent::kPieceCount; ++id)
            picture.pieceVisualData.push_back({engine::TryFindSprite(std::string("quarters-") + name + "-" +
                                                                     kQuarters[static_cast<std::size_t>(id)]),
                                               id});
        config.puzzle.push_back(picture);
    }
    return config;
}

PuzzleComponent* BuildBoard() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* boardObj = AddObject("Puzzle", nullptr, kBoardPlace);
    AddSprite(rt.CreateObject("Board", boardObj), "quarters-board", kBoardOrder);
    auto* board = boardObj->AddComponent<PuzzleComponent>();
    board->puzzleDataConfiguration = Pictures();

    engine::SceneObject* backgrounds = rt.CreateObject("BackgroundPieces", boardObj);
    engine::SceneObject* holders = rt.CreateObject("Holders", boardObj);
    for (int i = 0; i < PuzzleComponent::kPieceCount; ++i) {
        // The offset is from the board's centre, so with the board at y = -0.4 holder 0 comes to
        // lie at (-1.8, 1.4). The faint quarter uses the same offset and so lies right behind a
        // piece at rest.
        const engine::Vec2 at = kHolders[static_cast<std::size_t>(i)];
        const std::string suffix = std::to_string(i);

        engine::SceneObject* background =
            AddObject("BackgroundPiece" + suffix, backgrounds, {at.x, at.y, 0.0f});
        engine::SpriteRenderer* ghost = AddSprite(background, "", kBackgroundPieceOrder);
        ghost->color = kBackgroundTint;
        board->backgroundPieces.push_back(ghost);

        engine::SceneObject* holderObj = AddObject("Holder" + suffix, holders, {at.x, at.y, 0.0f});
        auto* holder = holderObj->AddComponent<PuzzlePieceHolderComponent>();
        // Has to equal the holder's index in the board's list, because hints and pairings use the
        // id as an index.
        holder->positionId = i;
        board->puzzlePieceHolderComponents.push_back(holder);

        // Being a child of the holder object does not pair the two; the links that
        // IsPuzzleComplete reads are set when the first picture is dealt.
        engine::SceneObject* pieceObj = rt.CreateObject("Piece" + suffix, holderObj);
        pieceObj->SetTag(shared::frame::kDraggableTag);
        auto* picture = AddSprite(pieceObj, "", kPieceOrder);
        AddBox(pieceObj, {kPieceSize, kPieceSize});
        auto* piece = pieceObj->AddComponent<PuzzlePieceComponent>();
        auto* touch = pieceObj->AddComponent<PuzzlePieceTouchComponent>();
        // Linked both ways: the manager reaches the touch component through the piece, and the
        // touch component needs its piece when a drag begins or ends.
        piece->spriteRenderer = picture;
        piece->puzzlePieceTouchComponent = touch;
        touch->puzzlePieceComponent = piece;
        touch->SetEnabled(false);  // the picture is shown whole first
        board->puzzlePieceComponents.push_back(piece);
    }
    return board;
}

}  // namespace

void BuildScene() {
    engine::Camera* cam = shared::frame::MakeMainCamera(6.0f, {0.99f, 0.93f, 0.8f, 1.0f});

    shared::frame::AddBackdrop(nullptr, "bg-playroom", shared::frame::BackdropFit{.neverBelowOwnSize = true});

    PuzzleComponent* board = BuildBoard();

    auto* manager = shared::frame::AddTouchGameManager<GameManager>(cam);
    // Needed before the manager's OnSingletonAwake runs. With no board there, LinkTouchComponents
    // and PrepareInitialPuzzle return at once and no picture starts.
    manager->mainPuzzleComponent = board;
}

}  // namespace minigames::mg11
