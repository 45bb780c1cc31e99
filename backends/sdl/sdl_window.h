#pragma once

#include <SDL.h>

#include <string>

namespace sdlapp {

// SDL's video and the game window with its renderer, closed again in reverse order.
class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL and opens a resizable window of width x height screen points (or desktop
    // fullscreen) with an accelerated, vsynced renderer, or SDL's software renderer when that
    // fails. False with the reason logged.
    bool Open(const std::string& title, int width, int height, bool fullscreen);

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    bool Vsync() const { return vsync_; }
    bool Hidden() const;  // minimised or hidden: nothing to draw

    void ToggleFullscreen();
    // The drawable size in pixels and the window's size in screen points.
    void PixelSize(int& width, int& height) const;
    void PointSize(int& width, int& height) const;

  private:
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace sdlapp
