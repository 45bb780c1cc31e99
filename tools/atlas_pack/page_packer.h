#pragma once

#include <vector>

// Packs rectangles onto as few pages as it can, each page as small as it can be (at most
// kMaxPage on a side), so that a group's pages hold little empty room.
namespace atlas {

constexpr int kMaxPage = 4096;

struct PackedRect {
    int page = -1;  // index into the pages returned; -1 when it fits no page
    int x = 0, y = 0;
};

struct PageSize {
    int width = 0;
    int height = 0;
};

// `sizes` are the rectangles' (width, height), borders included. Fills `placed` (same order) and
// returns the pages' sizes, each rounded up to a multiple of 4.
std::vector<PageSize> PackPages(const std::vector<PageSize>& sizes, std::vector<PackedRect>& placed);

}  // namespace atlas
