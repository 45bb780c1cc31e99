/*
 * Cuts an RGBA picture into a grid of tiles, shrinks each tile to the box around its visible
 * pixels and copies that box with a border. CutPicture finds the boxes by scanning alpha, then
 * hands them to CopyWithBorder, which reads from the whole picture, so a border shows the
 * neighbouring pixels even when they belong to another tile. Pixel access relies on `rgba` holding
 * width * height * 4 bytes, row after row.
 */
#include "tools/atlas_pack/picture_pieces.h"

#include <algorithm>

namespace atlas {

namespace {

std::uint8_t AlphaAt(const Picture& p, int x, int y) {
    return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3];
}

// Copies the area (x, y, w, h) of `p` with `pad` pixels around it; outside `p` its edge repeats.
Picture CopyWithBorder(const Picture& p, int x, int y, int w, int h, int pad) {
    Picture out;
    out.width = w + 2 * pad;
    out.height = h + 2 * pad;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int oy = 0; oy < out.height; ++oy) {
        // With a pad of 2 at the top edge, output rows 0, 1 and 2 all read row 0. Clamping needs a
        // picture of at least 1 x 1, which CutPicture ensures.
        const int sy = std::clamp(y + oy - pad, 0, p.height - 1);
        for (int ox = 0; ox < out.width; ++ox) {
            const int sx = std::clamp(x + ox - pad, 0, p.width - 1);
            const std::uint8_t* s = &p.rgba[(static_cast<std::size_t>(sy) * p.width + sx) * 4];
            std::copy(s, s + 4, &out.rgba[(static_cast<std::size_t>(oy) * out.width + ox) * 4]);
        }
    }
    return out;
}

}  // namespace

std::vector<Piece> CutPicture(const Picture& picture, int maxSide, int pad) {
    std::vector<Piece> pieces;
    if (picture.width <= 0 || picture.height <= 0) return pieces;
    maxSide = std::max(1, maxSide);
    // Both divisions round up: 5000 pixels with a limit of 4096 give 2 columns of 2500, not 4096
    // and 904. A tile never exceeds maxSide, and the last one may be smaller.
    const int cols = (picture.width + maxSide - 1) / maxSide;
    const int rows = (picture.height + maxSide - 1) / maxSide;
    const int tileW = (picture.width + cols - 1) / cols;
    const int tileH = (picture.height + rows - 1) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int x0 = c * tileW, y0 = r * tileH;
            const int x1 = std::min(picture.width, x0 + tileW), y1 = std::min(picture.height, y0 + tileH);
            // The box starts inside out, so the first visible pixel sets all four sides, and right
            // < left afterwards means there was none.
            int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (AlphaAt(picture, x, y) != 0) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            if (right < left) continue;  // nothing visible here
            // One transparent pixel stays on each side, inside the tile and the picture.
            left = std::max(x0, left - 1);
            top = std::max(y0, top - 1);
            right = std::min(x1 - 1, right + 1);
            bottom = std::min(y1 - 1, bottom + 1);
            Piece piece;
            // Visible columns 10 to 20 have become 9 to 21 here, a width of 13, as both ends
            // count.
            piece.x = left;
            piece.y = top;
            piece.width = right - left + 1;
            piece.height = bottom - top + 1;
            piece.pixels = CopyWithBorder(picture, piece.x, piece.y, piece.width, piece.height, pad);
            pieces.push_back(std::move(piece));
        }
    }
    // Only a picture that has pixels but no visible ones gets here; one without any area returned
    // an empty list above.
    if (pieces.empty()) {
        Piece piece;
        piece.width = piece.height = 1;
        piece.pixels = CopyWithBorder(picture, 0, 0, 1, 1, pad);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace atlas
