/*
 * Brings up SDL video, a window and a renderer in that order, and answers questions about them.
 * Open stops at the first step that fails and returns false, leaving what it already made in the
 * members for the destructor to release. The size, visibility and fullscreen methods use those
 * members directly, so they need a successful Open first.
 */
#include "backends/sdl/sdl_window.h"

#include <string>

#include "engine/core/log.h"

namespace sdlapp {

SdlWindow::~SdlWindow() {
    // Each step is checked because Open may have stopped partway. SDL_Quit comes last, since the
    // window and renderer need SDL running.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool SdlWindow::Open(const std::string& title, int width, int height, bool fullscreen) {
    // Hints go before SDL_Init and the renderer's creation, because SDL reads some of them only
    // then.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touches and mouse stay apart: no mouse events made from touches, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::SetupError(std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Without a display SDL falls back to a driver that draws nowhere; the game would run unseen.
    // Those drivers are only for someone who asks for them by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The variable must name the very driver in use: asking for "dummy" and getting "dummy"
    // passes, while an unset variable with "offscreen" fails.
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
        !(asked && std::string(asked) == driver)) {
        engine::Log::SetupError(
            "no display found (neither X11 nor Wayland could be reached: is DISPLAY or WAYLAND_DISPLAY "
            "set?); "
            "use --headless to run without a window");
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        engine::Log::SetupError(std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    // Up to three attempts, each asking for less: accelerated with vsync, accelerated alone, then
    // software.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        engine::Log::Warning(std::string("no accelerated renderer with vsync (") + SDL_GetError() + ")");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!renderer_) {
        engine::Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                             "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        engine::Log::SetupError(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    // Vsync is taken from the renderer actually made, not from the request, as the fallbacks do
    // not ask for it.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    engine::Log::Info(std::string("renderer: ") + info.name +
                      ((info.flags & SDL_RENDERER_ACCELERATED) ? ", accelerated" : ", software") +
                      (vsync_ ? ", vsync" : ", no vsync"));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

bool SdlWindow::Hidden() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlWindow::ToggleFullscreen() {
    // The mask includes the plain SDL_WINDOW_FULLSCREEN bit, so either kind of fullscreen counts
    // as full and is left.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

void SdlWindow::PixelSize(int& width, int& height) const {
    // On a high-DPI display the two sizes differ: 1280x720 points at scale 2 give 2560x1440
    // pixels. If SDL cannot tell the output size, the size in points stands in.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
        SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::PointSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

}  // namespace sdlapp
