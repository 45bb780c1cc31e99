/*
 * Finds the game's font on disk and draws one line of text with stb_truetype into an RGBA picture.
 * WithGameFont picks a file for each weight, and each is loaded into a Face that RenderText reads
 * from. RenderText decodes the UTF-8, lays the glyphs out in a first pass to learn the picture's
 * size, then rasterises them in a second. Both passes must use the same scale and subpixel shift,
 * or the ink would not fit the measured picture.
 */
#include "engine/platform/stb_font_rasterizer.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace engine {

std::string FindFontFile(bool bold, const std::string& assetPath) {
    std::vector<std::string> folders;
    if (!assetPath.empty()) folders.push_back(JoinPath(assetPath, "fonts"));
    folders.push_back("/usr/share/fonts/truetype/comfortaa");
    folders.push_back("/usr/local/share/fonts/truetype/comfortaa");
    folders.push_back("/usr/local/share/fonts");
    if (const char* home = std::getenv("HOME")) folders.push_back(JoinPath(home, ".local/share/fonts"));
    const char* wanted = bold ? "Comfortaa-Bold.ttf" : "Comfortaa-Regular.ttf";
    const char* other = bold ? "Comfortaa-Regular.ttf" : "Comfortaa-Bold.ttf";
    // The name is the outer loop, so the wanted weight in the last folder still beats the other
    // weight in the first.
    for (const char* name : {wanted, other})
        for (const std::string& dir : folders)
            if (FileExists(JoinPath(dir, name))) return JoinPath(dir, name);
    for (const char* path : {bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (FileExists(path)) {
            Log::Warning(std::string("the font Comfortaa is missing (install fonts-comfortaa); using ") +
                         path);
            return path;
        }
    return "";
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character. For 0xC3 0xA9, extra is 1 and cp starts as 3, then becomes (3 << 6) |
        // 0x29 = 0xE9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        // A sequence cut short by the end of the text fails here, before any byte past the end is
        // read.
        bool ok = extra >= 0 && i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skip only the bad lead byte, so that 0xC3 followed by 'A' gives U+FFFD and then 'A'
            // instead of losing the letter.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// One loaded font file. `info` keeps pointers into `data`, so the bytes must stay in place and
// unchanged for as long as the font is used. `ok` stays false for an empty path or an unreadable
// file.
struct StbFontRasterizer::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;

    explicit Face(const std::string& path) {
        if (path.empty()) return;
        std::ifstream in(path, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The empty check has to come first, because stb_truetype reads the header without knowing
        // the buffer's length.
        ok = !data.empty() && stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
        if (!ok) Log::Error("cannot read the font " + path);
    }
};

StbFontRasterizer::StbFontRasterizer(const std::string& regularFile, const std::string& boldFile)
    : regular_(std::make_unique<Face>(regularFile)), bold_(std::make_unique<Face>(boldFile)) {}

// Defined here, where Face is complete, since unique_ptr needs the full type to delete it.
StbFontRasterizer::~StbFontRasterizer() = default;

std::shared_ptr<StbFontRasterizer> StbFontRasterizer::WithGameFont(const std::string& assetPath) {
    auto r =
        std::make_shared<StbFontRasterizer>(FindFontFile(false, assetPath), FindFontFile(true, assetPath));
    if (!r->HasFont()) Log::Error("no font found for text (install fonts-comfortaa); text is not drawn");
    return r;
}

bool StbFontRasterizer::HasFont() const {
    return regular_->ok || bold_->ok;
}

bool StbFontRasterizer::RenderText(const std::string& utf8, int pixelSize, bool bold, Image& out) {
    // A weight that did not load is replaced by the other. If both failed, the chosen face has ok
    // == false and the next check returns with `out` untouched.
    const Face* face =
        bold ? (bold_->ok ? bold_.get() : regular_.get()) : (regular_->ok ? regular_.get() : bold_.get());
    if (!face->ok || pixelSize <= 0) return false;
    const stbtt_fontinfo* font = &face->info;
    float scale = stbtt_ScaleForMappingEmToPixels(font, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font, &ascent, &descent, &lineGap);
    // Descent is negative below the baseline, so subtracting it adds its size. With ascent 960,
    // descent -256 and scale 1/64, the height is 1216 / 64 = 19 rows and the baseline is at row
    // 15.
    int height = std::max(1, static_cast<int>(std::ceil((ascent - descent) * scale)));
    int baseline = static_cast<int>(std::ceil(ascent * scale));

    // Lay the glyphs out along the pen, noting how far their ink reaches beyond the line's box.
    struct Placed {
        int glyph;
        float x;
    };
    std::vector<Placed> placed;
    float pen = 0.0f, inkLeft = 0.0f, inkRight = 0.0f;
    int inkTop = 0, inkBottom = 0;  // rows relative to the baseline
    int previous = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        int glyph = stbtt_FindGlyphIndex(font, static_cast<int>(cp));
        // Kerning needs a pair, so it is skipped for the first glyph and after glyph 0, the font's
        // missing character.
        if (previous) pen += stbtt_GetGlyphKernAdvance(font, previous, glyph) * scale;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(font, glyph, &advance, &bearing);
        int x0, y0, x1, y1;
        // The pen is split into whole pixels and a fraction: at 10.75 the box is computed for a
        // shift of 0.75 and then moved by 10.
        float whole = std::floor(pen);
        stbtt_GetGlyphBitmapBoxSubpixel(font, glyph, scale, scale, pen - whole, 0.0f, &x0, &y0, &x1, &y1);
        // A blank glyph such as a space has an empty box; it adds no ink but still moves the pen.
        if (x1 > x0 && y1 > y0) {
            inkLeft = std::min(inkLeft, whole + x0);
            inkRight = std::max(inkRight, whole + x1);
            inkTop = std::min(inkTop, y0);
            inkBottom = std::max(inkBottom, y1);
        }
        placed.push_back({glyph, pen});
        pen += advance * scale;
        previous = glyph;
    }
    // Like SDL_ttf, the picture grows where accents reach above the ascent or below the descent.
    int above = std::max(0, -(baseline + inkTop));
    // Must be computed before the baseline moves, as both amounts are measured against the
    // original box. With baseline 15 and inkTop -18, above is 3 and the baseline becomes 18.
    int below = std::max(0, baseline + inkBottom - height);
    baseline += above;
    height += above + below;
    // Ink left of the pen's start makes inkLeft negative; the whole line then moves right by that
    // much, rounded up.
    int origin = static_cast<int>(std::ceil(-inkLeft));
    // Wide enough for both the pen's end and the ink's end. Empty text gives a picture one pixel
    // wide, not an empty one.
    int width = std::max(
        {1, static_cast<int>(std::lround(pen)) + origin, static_cast<int>(std::ceil(inkRight)) + origin});

    std::vector<unsigned char> coverage(static_cast<size_t>(width) * height, 0), glyphPixels;
    for (const Placed& p : placed) {
        float whole = std::floor(p.x);
        float shift = p.x - whole;
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBoxSubpixel(font, p.glyph, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        if (gw <= 0 || gh <= 0) continue;
        glyphPixels.assign(static_cast<size_t>(gw) * gh, 0);
        stbtt_MakeGlyphBitmapSubpixel(font, glyphPixels.data(), gw, gh, gw, scale, scale, shift, 0.0f,
                                      p.glyph);
        int left = origin + static_cast<int>(whole) + x0, top = baseline + y0;
        for (int y = 0; y < gh; ++y) {
            int ty = top + y;
            if (ty < 0 || ty >= height) continue;
            for (int x = 0; x < gw; ++x) {
                int tx = left + x;
                if (tx < 0 || tx >= width) continue;
                unsigned char& dst = coverage[static_cast<size_t>(ty) * width + tx];
                // Overlapping glyphs keep the stronger coverage instead of adding up: 100 and 180
                // give 180, so a byte cannot overflow.
                dst = std::max(dst, glyphPixels[static_cast<size_t>(y) * gw + x]);
            }
        }
    }

    out.Resize(width, height);
    for (size_t i = 0; i < coverage.size(); ++i) {
        std::uint8_t* px = out.pixels.data() + i * 4;
        // The colour is white even where alpha is 0, so filtering at the glyph edges does not mix
        // in black.
        px[0] = px[1] = px[2] = 255;
        px[3] = coverage[i];
    }
    return true;
}

}  // namespace engine
