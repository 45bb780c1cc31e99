#pragma once

#include <vector>

#include "engine/render/sprite.h"

// The four piece pictures of one puzzle animal, in the order of the puzzle's pieces.
struct Animal {
    std::vector<const engine::Sprite*> AnimalPieceSprites;
};
