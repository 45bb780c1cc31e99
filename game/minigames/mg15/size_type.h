#pragma once

#include <cstdint>

namespace minigames::mg15 {

// The three sizes a tool copy comes in, and the box that takes it.
enum class SizeType : std::int32_t { Small = 0, Medium = 1, Large = 2 };

inline constexpr int kSizeCount = 3;

inline constexpr int IndexOf(SizeType s) {
    return static_cast<int>(s);
}

}  // namespace minigames::mg15
