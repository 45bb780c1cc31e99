#pragma once

#include <SDL.h>

#include "backends/sdl/pointer_state.h"
#include "engine/input/input.h"

namespace sdlapp {

// Gathers one frame of input from SDL events: touches of direct touch screens, the left mouse
// button, the back key (Escape, or the Android back key) and regained focus. Positions are drawable
// pixels with the origin at the bottom-left. On a desktop without a touch screen the left button
// also acts as finger 0, until a real touch is seen.
class InputCollector {
  public:
    // Whether a touch device is a touch screen (touch pads report fingers too, but in their own
    // coordinates). SDL's answer by default; tests give their own, as SDL cannot add a device.
    using TouchScreenTest = bool (*)(SDL_TouchID);
    static bool IsDirectTouchScreen(SDL_TouchID id);

    explicit InputCollector(TouchScreenTest isTouchScreen = &IsDirectTouchScreen);

    // The window's size in screen points and its drawable size in pixels (they differ on high-DPI).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void Handle(const SDL_Event& event);
    // Writes the frame's input into `frame` (its vectors keep their capacity) and starts the next.
    void EndFrame(engine::InputFrame& frame);

    bool MouseActsAsFinger() const { return pointer_.MouseActsAsFinger(); }
    // False from a lost focus until it comes back.
    bool HasFocus() const { return pointer_.HasFocus(); }

  private:
    static bool AnyTouchScreen(TouchScreenTest isTouchScreen);
    engine::Vec2 FromWindow(float x, float y) const;
    engine::Vec2 FromNormalised(float x, float y) const;
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event);

    TouchScreenTest isTouchScreen_;
    PointerState pointer_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    int pixelWidth_ = 1, pixelHeight_ = 1;
};

}  // namespace sdlapp
