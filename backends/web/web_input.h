#pragma once

#include <functional>

#include "backends/sdl/pointer_state.h"
#include "engine/input/input.h"

namespace webapp {

// Gathers one frame of input from the page's HTML5 events on the canvas: every finger with its own
// id, the left mouse button (also finger 0 while no touch has been seen, as on a desktop), the
// back key (Escape, or the browser's back gesture) and a page that became visible again. Positions
// are canvas pixels with the origin at the bottom-left. (The gathering itself is sdlapp::PointerState,
// shared with the SDL backend.)
class WebInput {
  public:
    WebInput();  // registers the callbacks on "#canvas" and the window
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas's CSS size and its drawing-buffer size in pixels (they differ by the pixel ratio).
    void SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
    void EndFrame(engine::InputFrame& frame);

    // Called from the HTML5 callbacks.
    void TouchDown(long id, double x, double y);
    void TouchMove(long id, double x, double y);
    void TouchUp(long id, double x, double y, bool canceled);
    void MouseDown(double x, double y);
    void MouseMove(double x, double y);
    void MouseUp(double x, double y);
    void BackKey() { pointer_.BackKeyUp(); }
    void FocusLost();  // another window or tab has the input
    void FocusGained();
    void Hidden();  // the page is hidden (another tab, the home screen)
    void Visible();
    // Called when the page hides (true) or shows again (false): no frames run while it is hidden.
    std::function<void(bool hidden)> onHidden;

  private:
    engine::Vec2 FromCss(double x, double y) const;

    sdlapp::PointerState pointer_{true};  // the mouse is finger 0 until a touch is seen
    double scaleX_ = 1.0, scaleY_ = 1.0;
    int pixelHeight_ = 1;
};

}  // namespace webapp
