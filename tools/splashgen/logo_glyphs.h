#pragma once

#include <string>
#include <vector>

#include "engine/render/image.h"

namespace splashgen {

// One letter of the logo word, rasterised from the logo font.
struct LogoGlyph {
    engine::Image fill;     // white, alpha = coverage
    engine::Image outline;  // the fill grown by the outline width, for the sticker border
    float left = 0;         // from the pen position to the bitmap's left edge, pixels
    float top = 0;          // from the baseline to the bitmap's top edge (negative: above)
    float advance = 0;      // pen movement to the next letter, kerning included
    int pad = 0;            // transparent border around the shape in both pictures
};

// Rasterises each letter of `word` at `pixelHeight` (the font's ascent to descent). The outline
// picture grows the shape by `outline` pixels.
bool RasteriseWord(const std::string& fontPath, const std::string& word, float pixelHeight, int outline,
                   std::vector<LogoGlyph>& out, std::string* error);

}  // namespace splashgen
