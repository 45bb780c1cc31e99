#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/platform/platform.h"

typedef struct _TTF_Font TTF_Font;

namespace sdlapp {

// Draws text with SDL_ttf (FreeType) in the game's font: one line, white, coverage in alpha,
// as wide as the text and as high as the font's line at `pixelSize` pixels to the em.
// Opened fonts are kept per size and weight.
class SdlFontRasterizer : public engine::FontRasterizer {
  public:
    SdlFontRasterizer(const std::string& regularFile, const std::string& boldFile);
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    bool HasFont() const { return ready_ && !(regularFile_.empty() && boldFile_.empty()); }
    bool RenderText(const std::string& utf8, int pixelSize, bool bold, engine::Image& out) override;

  private:
    TTF_Font* Font(int pixelSize, bool bold);

    bool ready_ = false;
    std::string regularFile_;
    std::string boldFile_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;  // null: that file failed to open
};

}  // namespace sdlapp
