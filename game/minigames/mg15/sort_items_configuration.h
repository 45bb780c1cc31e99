#pragma once

#include <vector>

namespace engine {
struct Sprite;
}

namespace minigames::mg15 {

// The tool pictures the rounds draw from (one picture per round, never repeated).
struct SortItemsConfiguration {
    std::vector<const engine::Sprite*> Sprites;
};

}  // namespace minigames::mg15
