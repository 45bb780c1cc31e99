#pragma once

#include <cstdint>

namespace minigames::mg05 {

// The three shapes of the bus's slots and of the pictures dragged onto them.
enum class ShapeType : std::int32_t { Circle = 0, Square = 1, Triangle = 2 };

inline constexpr int kShapeCount = 3;

// The one of three things that belongs to `shape` (the circle's, the square's or the triangle's),
// or null for a value outside the enum.
template <typename T>
const T* ForShape(ShapeType shape, const T& circle, const T& square, const T& triangle) {
    switch (shape) {
        case ShapeType::Circle:
            return &circle;
        case ShapeType::Square:
            return &square;
        case ShapeType::Triangle:
            return &triangle;
    }
    return nullptr;
}

}  // namespace minigames::mg05
