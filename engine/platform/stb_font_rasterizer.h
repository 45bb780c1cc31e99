#pragma once

#include <memory>
#include <string>

#include "engine/platform/platform.h"

namespace engine {

// The game's font file (Comfortaa, bold or regular): the asset folder's fonts/ first, then the
// system's font folders, then the other weight, then a common sans font. Empty when none exists.
std::string FindFontFile(bool bold, const std::string& assetPath = "");

// Draws text with stb_truetype, in plain C++ (no window needed: the headless screenshots use it).
// The picture is one line: as wide as the text, as high as the font's ascent plus descent at
// `pixelSize` pixels to the em (taller where accents reach beyond them), white, coverage in
// alpha; sizes follow SDL_ttf's, so a headless screenshot lays text out like the window.
class StbFontRasterizer : public FontRasterizer {
  public:
    StbFontRasterizer(const std::string& regularFile, const std::string& boldFile);
    ~StbFontRasterizer() override;
    // With the files FindFontFile picks; logs an error when no font is found.
    static std::shared_ptr<StbFontRasterizer> WithGameFont(const std::string& assetPath = "");

    bool HasFont() const;
    bool RenderText(const std::string& utf8, int pixelSize, bool bold, Image& out) override;

  private:
    struct Face;
    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
};

// Code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
