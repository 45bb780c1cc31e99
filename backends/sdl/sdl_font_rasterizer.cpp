/*
 * Turns one line of UTF-8 text into an RGBA image through SDL_ttf. RenderText asks Font for an
 * opened font, draws into an SDL surface, converts that and copies its rows into the caller's
 * image. Opened fonts stay in fonts_ until the destructor closes them.
 */
#include "backends/sdl/sdl_font_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/core/log.h"

namespace sdlapp {

// Either weight falls back to the other's file, so the two members are both empty or both set.
SdlFontRasterizer::SdlFontRasterizer(const std::string& regularFile, const std::string& boldFile)
    : regularFile_(regularFile.empty() ? boldFile : regularFile),
      boldFile_(boldFile.empty() ? regularFile : boldFile) {
    ready_ = TTF_Init() == 0;
    if (!ready_) engine::Log::Error(std::string("SDL_ttf did not start: ") + TTF_GetError());
    if (regularFile_.empty())
        engine::Log::Error("no font found for text (install fonts-comfortaa); text is not drawn");
}

SdlFontRasterizer::~SdlFontRasterizer() {
    // Fonts are closed before TTF_Quit shuts down the library they belong to; failed opens left
    // null entries.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* SdlFontRasterizer::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& file = bold ? boldFile_ : regularFile_;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    } else {
        engine::Log::Error("cannot open the font " + file + ": " + TTF_GetError());
    }
    // A null is kept as well, so a size and weight that failed is neither opened nor logged again.
    fonts_[key] = font;
    return font;
}

bool SdlFontRasterizer::RenderText(const std::string& utf8, int pixelSize, bool bold, engine::Image& out) {
    if (!HasFont() || pixelSize <= 0) return false;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return false;
    if (utf8.empty()) {  // SDL_ttf draws nothing for no text: a blank line one pixel wide
        out.Resize(1, TTF_FontHeight(font));
        for (size_t i = 0; i < out.pixels.size(); i += 4)
            out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 255;
        return true;
    }
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) {
        engine::Log::Error("cannot draw the text '" + utf8 + "': " + TTF_GetError());
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory on either byte order, four per pixel as the copy
    // below assumes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        engine::Log::Error(std::string("cannot convert drawn text: ") + SDL_GetError());
        return false;
    }
    out.Resize(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because the surface's pitch can be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.At(0, y),
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace sdlapp
