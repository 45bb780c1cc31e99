#pragma once

#include <vector>

#include "engine/render/sprite.h"

namespace minigames::mg12 {

// One picture of the pool: the coloured picture and its dark silhouette.
struct Shape {
    const engine::Sprite* FrontSprite = nullptr;
    const engine::Sprite* SilhouetteSprite = nullptr;
};

// The scene's pool of pictures; it holds at least as many entries as the board has silhouettes.
struct Mg12VisualDataConfiguration {
    std::vector<Shape> shapesVisualData;
    const std::vector<Shape>& ShapesVisualData() const { return shapesVisualData; }
};

}  // namespace minigames::mg12
