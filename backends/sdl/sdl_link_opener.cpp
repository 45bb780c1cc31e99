/*
 * Hands a link to SDL_OpenURL and logs SDL's error text if that fails.
 */
#include "backends/sdl/sdl_link_opener.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace sdlapp {

void SdlLinkOpener::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Error("cannot open " + url + ": " + SDL_GetError());
}

}  // namespace sdlapp
