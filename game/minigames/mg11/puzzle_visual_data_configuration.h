#pragma once

#include <vector>

#include "engine/render/sprite.h"

namespace minigames::mg11 {

// One quarter of a picture: its sprite and the holder (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right) where it belongs.
struct PuzzlePieceVisualData {
    const engine::Sprite* PuzzlePiece = nullptr;
    int PositionId = 0;
};

// One picture, as its four quarters.
struct PuzzleData {
    std::vector<PuzzlePieceVisualData> pieceVisualData;
};

// Every picture the board can show.
struct PuzzleVisualDataConfiguration {
    std::vector<PuzzleData> puzzle;

    const std::vector<PuzzleData>& Puzzle() const { return puzzle; }
};

}  // namespace minigames::mg11
