/*
 * Turns a word into two white pictures per letter with stb_truetype: the glyph's own coverage, and
 * the same coverage widened by a round brush. Both are cut from one padded mask, so they have
 * equal size and can be drawn over each other with the same placement. RasteriseWord drives the
 * work, handing each mask to Grow and ToImage, and reports offsets and advances in pixels at the
 * requested height.
 */
#include "tools/splashgen/logo_glyphs.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace splashgen {
namespace {

// Grows a coverage mask by `radius` pixels (a round brush), keeping soft edges.
std::vector<float> Grow(const std::vector<float>& mask, int w, int h, int radius) {
    std::vector<float> out(mask.size(), 0.0f);
    std::vector<std::pair<int, int>> brush;
    std::vector<float> weight;
    // A brush cell weighs the distance left to the rim, capped at 1. With radius 2, offset (1, 0)
    // gives 1.5 and so counts fully, (2, 0) gives 0.5, and (3, 0) gives -0.5 and is dropped.
    for (int dy = -radius - 1; dy <= radius + 1; ++dy)
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
            float edge = static_cast<float>(radius) + 0.5f -
                         std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            if (edge <= 0.0f) continue;
            brush.emplace_back(dx, dy);
            weight.push_back(std::min(1.0f, edge));
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0.0f;
            // The strongest weighted neighbour wins, so overlaps never add up past full coverage.
            // Once 1 is reached nothing can beat it and the search stops.
            for (std::size_t k = 0; k < brush.size() && best < 1.0f; ++k) {
                int sx = x + brush[k].first, sy = y + brush[k].second;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                best = std::max(best, mask[static_cast<std::size_t>(sy) * w + sx] * weight[k]);
            }
            out[static_cast<std::size_t>(y) * w + x] = best;
        }
    return out;
}

engine::Image ToImage(const std::vector<float>& mask, int w, int h) {
    engine::Image img;
    img.Resize(w, h);
    for (int i = 0; i < w * h; ++i) {
        img.pixels[i * 4 + 0] = img.pixels[i * 4 + 1] = img.pixels[i * 4 + 2] = 255;
        img.pixels[i * 4 + 3] =
            static_cast<std::uint8_t>(std::lround(std::clamp(mask[i], 0.0f, 1.0f) * 255.0f));
    }
    return img;
}

}  // namespace

bool RasteriseWord(const std::string& fontPath, const std::string& word, float pixelHeight, int outline,
                   std::vector<LogoGlyph>& out, std::string* error) {
    std::ifstream in(fontPath, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    if (ttf.empty() || !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        if (error) *error = "cannot read the logo font " + fontPath;
        return false;
    }
    float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
    out.clear();
    // The brush reaches `outline` pixels at most, so three clear pixels remain around the grown
    // shape: outline 10 gives a pad of 13.
    const int pad = outline + 3;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Each byte is taken as one code point; the cast keeps bytes above 127 from turning
        // negative.
        int cp = static_cast<unsigned char>(word[i]);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&font, 0, scale, cp, &w, &h, &xoff, &yoff);
        int pw = w + 2 * pad, ph = h + 2 * pad;
        std::vector<float> mask(static_cast<std::size_t>(pw) * ph, 0.0f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mask[static_cast<std::size_t>(y + pad) * pw + x + pad] = bitmap[y * w + x] / 255.0f;
        stbtt_FreeBitmap(bitmap, nullptr);

        LogoGlyph g;
        g.fill = ToImage(mask, pw, ph);
        g.outline = ToImage(Grow(mask, pw, ph, outline), pw, ph);
        // The padding is taken off the offset so the ink stays in place: offset 4 with pad 13
        // gives -9.
        g.left = static_cast<float>(xoff - pad);
        g.top = static_cast<float>(yoff - pad);
        g.pad = pad;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, cp, &advance, &bearing);
        int kern = i + 1 < word.size()
                       ? stbtt_GetCodepointKernAdvance(&font, cp, static_cast<unsigned char>(word[i + 1]))
                       : 0;
        // Advance and kerning are both in font units, so they are summed before scaling. The last
        // letter has no kerning.
        g.advance = (advance + kern) * scale;
        out.push_back(std::move(g));
    }
    return true;
}

}  // namespace splashgen
