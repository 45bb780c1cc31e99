/*
 * Builds the two animal puzzle scenes with one shared builder, which differ only in the
 * SceneContent passed in. BuildPuzzleScene lays out one backdrop, one set of clouds and one puzzle
 * per animal in a row along x, then gives the puzzles to the GameManager, which moves the camera
 * from one to the next. BuildPuzzle makes a single board with its four pieces. The corner order
 * and the order in which child objects are created matter, because the controllers find pieces and
 * pictures by index.
 */
#include "game/minigames/mg01_mg02/scene.h"

#include <array>
#include <string>
#include <vector>

#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg01_mg02/game_manager.h"
#include "game/minigames/mg01_mg02/puzzle_piece_touch_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg01_mg02 {

namespace {

// Puzzle i stands at x = 22 * i, so three animals give 0, 22 and 44. Backdrops and cloud views use
// the same step and have to stay aligned with it.
constexpr float kPuzzleSpacing = 22.0f;  // one backdrop width
// A cell is 3.5 units wide, so centres at plus and minus 1.75 make the four cells meet in the
// middle without a gap.
constexpr float kHalfCell = 1.75f;
// The puzzle (board and pieces) is drawn a little smaller than its picture and a little low, so
// that the pieces scattered to the corners stay on screen and clear of the home button from 4:3
// to 20:9 (16:10 shows only 19.2 units of width and is not widened).
constexpr float kPuzzleScale = 0.85f;
constexpr float kPuzzleY = -0.35f;
constexpr int kBoardOrder = 5;
// The outline is drawn at 11. A dragged piece is raised by 10, to 20, and so passes over the
// outlines of the resting ones.
constexpr int kPieceOrder = 10;

// The two lists run in parallel: puzzle i reads animals[i] and sounds[i] without a bounds check,
// so sounds must be at least as long as animals.
struct SceneContent {
    const char* backdrop;
    std::vector<std::string> animals;  // puzzle picture names, in playing order
    std::vector<std::string> sounds;   // one per animal
    engine::Color sky;
};

// Piece order: top-left, top-right, bottom-left, bottom-right.
constexpr std::array<const char*, 4> kCorners{"tl", "tr", "bl", "br"};
// Same order as kCorners: index 1 is "tr" at (1.75, 1.75). Changing one list without the other
// would build pieces in the wrong cells.
constexpr std::array<engine::Vec2, 4> kHomes{
    {{-kHalfCell, kHalfCell}, {kHalfCell, kHalfCell}, {-kHalfCell, -kHalfCell}, {kHalfCell, -kHalfCell}}};

using shared::frame::AddBox;
using shared::frame::AddObject;
using shared::frame::AddSprite;
using shared::frame::AddSpriteObject;

// Each puzzle receives the full animal list and picks its own by AnimalType, which is the same
// index that sets its place in the row.
PuzzleController* BuildPuzzle(engine::SceneObject* parent, int index, const SceneContent& content,
                              const std::vector<Animal>& animals) {
    engine::Runtime& rt = engine::Runtime::Current();
    const std::string& animal = content.animals[static_cast<std::size_t>(index)];
    engine::SceneObject* puzzle = AddObject("Puzzle" + std::to_string(index), parent,
                                            {kPuzzleSpacing * static_cast<float>(index), kPuzzleY, 0.0f});
    puzzle->transform.SetLocalScale(kPuzzleScale);
    auto* controller = puzzle->AddComponent<PuzzleController>();
    controller->Animals = animals;
    controller->AnimalType = index;
    controller->animalSfx = {content.sounds[static_cast<std::size_t>(index)]};

    // The board must be the puzzle's first child and its picture the board's first child, because
    // PuzzleController::Background looks there. Creating "Pieces" earlier would break that lookup.
    engine::SceneObject* board = rt.CreateObject("Board", puzzle);
    AddSprite(rt.CreateObject("BoardPicture", board), "puzzle-" + animal + "-board", kBoardOrder);

    engine::SceneObject* pieces = rt.CreateObject("Pieces", puzzle);
    controller->Pieces = pieces;
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* piece =
            rt.CreateObject(std::string("Piece-") + kCorners[static_cast<std::size_t>(i)], pieces);
        piece->SetTag(shared::frame::kDraggableTag);
        // The position is set before the piece's controller is added, since a piece's home is the
        // place where it was built.
        piece->transform.SetLocalPosition(
            {kHomes[static_cast<std::size_t>(i)].x, kHomes[static_cast<std::size_t>(i)].y, 0.0f});
        auto* picture =
            AddSprite(piece, "puzzle-" + animal + "-" + kCorners[static_cast<std::size_t>(i)], kPieceOrder);
        auto* box = AddBox(piece, {2.0f * kHalfCell, 2.0f * kHalfCell});
        auto* pc = piece->AddComponent<PuzzlePieceController>();
        auto* touch = piece->AddComponent<PuzzlePieceTouchController>();
        pc->puzzleSpriteRenderer = picture;
        pc->collider2d = box;
        pc->puzzlePieceTouchController = touch;
        touch->puzzlePieceController = pc;
        touch->colliderComponent = box;
        // Touch and collider both start switched off, so a piece cannot be picked up until its
        // puzzle enables touch.
        touch->SetEnabled(false);
        box->SetEnabled(false);
        // The extra "Outline" object is needed: Overlay takes the first child's first child, so
        // the outline must also remain the piece's first child.
        engine::SceneObject* outline = rt.CreateObject("Outline", piece);
        AddSprite(rt.CreateObject("OutlinePicture", outline),
                  std::string("puzzle-outline-") + kCorners[static_cast<std::size_t>(i)], kPieceOrder + 1);
        controller->puzzlePieceControllers.push_back(pc);
    }
    return controller;
}

void BuildPuzzleScene(const SceneContent& content) {
    engine::Runtime& rt = engine::Runtime::Current();

    engine::Camera* cam = shared::frame::MakeMainCamera(6.0f, content.sky);

    const int count = static_cast<int>(content.animals.size());
    engine::SceneObject* scenery = rt.CreateObject("Scenery");
    for (int i = 0; i < count; ++i) {
        AddSpriteObject("Backdrop" + std::to_string(i), scenery, content.backdrop,
                        shared::frame::kBackdropOrder, {kPuzzleSpacing * static_cast<float>(i), 0.0f, 0.0f});
    }
    // Three clouds drift over each puzzle. A cloud wraps around the view it was measured in, so the
    // clouds of a later puzzle measure a stand-in view where the camera will stop (a camera that
    // is switched off: it draws nothing).
    for (int p = 0; p < count; ++p) {
        engine::Camera* view = cam;
        if (p > 0) {
            engine::SceneObject* stand = AddObject("CloudView" + std::to_string(p), scenery,
                                                   {kPuzzleSpacing * static_cast<float>(p), 0.0f, -10.0f});
            view = stand->AddComponent<engine::Camera>();
            // The same size as the real camera, so that the measured view matches what will be
            // seen there.
            view->orthographicSize = cam->orthographicSize;
            view->SetEnabled(false);
        }
        // The cloud number 3 * p + i is unique across the scene: puzzle 2 uses 6, 7 and 8.
        for (int i = 0; i < 3; ++i)
            shared::frame::AddCloud(scenery, 3 * p + i, view, 4.4f + 0.5f * static_cast<float>(i % 2),
                                    1.1f - 0.15f * static_cast<float>(i), {0.9f, {0.2f, 0.5f}});
    }

    std::vector<Animal> animals;
    for (const std::string& name : content.animals) {
        Animal a;
        // Each lookup result is pushed, found or not, so the list has four entries and stays in
        // corner order.
        for (const char* corner : kCorners)
            a.AnimalPieceSprites.push_back(engine::TryFindSprite("puzzle-" + name + "-" + corner));
        animals.push_back(a);
    }

    engine::SceneObject* puzzles = rt.CreateObject("Puzzles");
    std::vector<PuzzleController*> controllers;
    for (int i = 0; i < count; ++i) controllers.push_back(BuildPuzzle(puzzles, i, content, animals));

    auto* manager = shared::frame::AddTouchGameManager<GameManager>(cam);
    // The manager's Start goes straight into PrepareNewRound, so the camera and the puzzle list
    // have to be in place before it runs.
    manager->cameraMain = cam;
    manager->puzzleControllers = controllers;
    manager->wrongHolderComponentPrefab = shared::wrong_holder::WrongHolderComponent::Template();
}

}  // namespace

// The content is written inside the lambdas, which capture nothing, so each load builds its scene
// from fresh values.
void RegisterScenes(engine::Runtime& runtime) {
    shared::frame::RegisterMinigameScene(runtime, MinigameType::ArcticPuzzle, [] {
        BuildPuzzleScene({"bg-arctic",
                          {"polar-bear", "penguin", "seal"},
                          {"bear1", "penguin1", "seal1"},
                          {0.7f, 0.88f, 0.98f, 1.0f}});
    });
    shared::frame::RegisterMinigameScene(runtime, MinigameType::SavannahPuzzle, [] {
        BuildPuzzleScene({"bg-savannah",
                          {"giraffe", "lion", "zebra"},
                          {"giraffe1", "lion1", "zebra1"},
                          {0.98f, 0.86f, 0.6f, 1.0f}});
    });
}

}  // namespace minigames::mg01_mg02
