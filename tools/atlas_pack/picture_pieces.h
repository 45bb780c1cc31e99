#pragma once

#include <cstdint>
#include <vector>

// What of a picture goes onto atlas pages: its fully transparent margins are cut away, and a
// picture larger than a page is cut into tiles. The game draws each piece where it lies in the
// whole picture, so bounds, pivots and hit tests keep the whole picture's size.
namespace atlas {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct Piece {
    // Where the piece lies in the whole picture (pixels, origin top-left).
    int x = 0, y = 0, width = 0, height = 0;
    // Its pixels with a border of `pad` pixels on every side, taken from the whole picture around
    // it (repeating the picture's own edge where there is nothing beyond), so that filtering at the
    // piece's edge samples what it would sample in the whole picture.
    Picture pixels;
};

// Cuts `picture` into pieces of at most `maxSide` pixels a side (tiles of nearly equal size), each
// without the rows and columns around it that are fully transparent, less one pixel kept on each
// side where the picture has it (the faint edge that filtering draws just outside the last visible
// pixel). Tiles with nothing visible are left out; a picture with nothing visible keeps one 1 x 1
// piece. Pieces come in rows from the top, left to right.
std::vector<Piece> CutPicture(const Picture& picture, int maxSide, int pad);

}  // namespace atlas
