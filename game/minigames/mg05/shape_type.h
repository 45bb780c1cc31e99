#pragma once

#include <cstdint>

namespace minigames::mg05 {

// The three shapes of the bus's slots and of the pictures dragged onto them.
enum class ShapeType : std::int32_t { Circle = 0, Square = 1, Triangle = 2 };

inline constexpr int kShapeCount = 3;

}  // namespace minigames::mg05
