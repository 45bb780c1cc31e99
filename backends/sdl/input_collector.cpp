/*
 * Turns SDL events into one InputFrame per frame. Handle sends each event to the mouse, finger or
 * window handler, which updates the touch tracker and the flags; EndFrame copies them out and
 * clears those that last one frame. SetSizes supplies the scale for converting positions, so it
 * should run before events are handled. The mouse shares the tracker with real fingers under its
 * own key while it stands in for one.
 */
#include "backends/sdl/input_collector.h"

namespace sdlapp {

bool InputCollector::IsDirectTouchScreen(SDL_TouchID id) {
    return id != SDL_MOUSE_TOUCHID && SDL_GetTouchDeviceType(id) == SDL_TOUCH_DEVICE_DIRECT;
}

InputCollector::InputCollector(TouchScreenTest isTouchScreen) : isTouchScreen_(isTouchScreen) {
    bool touchScreen = false;
    // A single direct touch screen among the devices is enough to keep the mouse from acting as a
    // finger.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) touchScreen |= isTouchScreen_(SDL_GetTouchDevice(i));
    mouseAsFinger_ = !touchScreen;
}

void InputCollector::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
    // An 800 point window with 1600 pixels gives a scale of 2. A size of zero falls back to 1,
    // avoiding a division by zero.
    scaleX_ = windowWidth > 0 ? static_cast<float>(pixelWidth_) / windowWidth : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(pixelHeight_) / windowHeight : 1.0f;
}

engine::Vec2 InputCollector::FromWindow(float x, float y) const {
    // Window y grows downwards, so it is flipped: with 1200 pixels and a scale of 2, y = 100
    // becomes 1200 - 200 = 1000.
    return {x * scaleX_, static_cast<float>(pixelHeight_) - y * scaleY_};
}

engine::Vec2 InputCollector::FromNormalised(float x, float y) const {
    // Finger positions are fractions of the window, so they need no point-to-pixel scale: y = 0.25
    // of 1200 pixels becomes 900.
    return {x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_)};
}

void InputCollector::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) backKeyUp_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e.window);
            break;
        default:
            break;
    }
}

void InputCollector::HandleMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        // SDL can also report a touch as mouse events. Those are dropped, or one finger would
        // count twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        mousePosition_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        if (mouseAsFinger_ && mouseHeld_) touches_.Move(kMouseFinger, mousePosition_);
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    mousePosition_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (mouseHeld_) return;
        // The down flag lasts until EndFrame, while the held flag lasts until the release or a
        // lost focus.
        mouseHeld_ = mouseDown_ = true;
        if (mouseAsFinger_) touches_.Down(kMouseFinger, mousePosition_);
    } else {
        // A lost focus may already have ended this press; its late release must not report a
        // second one.
        if (!mouseHeld_) return;
        mouseHeld_ = false;
        mouseUp_ = true;
        touches_.Up(kMouseFinger, mousePosition_);
    }
}

void InputCollector::HandleFinger(const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (!isTouchScreen_(f.touchId)) return;
    if (mouseAsFinger_) {  // a touch screen after all: the mouse stops standing in for a finger
        // Only the finger role ends. A button still held goes on being reported as the mouse.
        mouseAsFinger_ = false;
        touches_.Cancel(kMouseFinger);
    }
    // Finger ids are paired with their device's id, so equal finger ids on two screens stay apart.
    TouchTracker::Key key{static_cast<std::int64_t>(f.touchId), static_cast<std::int64_t>(f.fingerId)};
    engine::Vec2 p = FromNormalised(f.x, f.y);
    if (e.type == SDL_FINGERDOWN) {
        touches_.Down(key, p);
    } else if (e.type == SDL_FINGERMOTION) {
        touches_.Move(key, p);
    } else {
        touches_.Up(key, p);
    }
}

void InputCollector::HandleWindow(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focusLost_ = true;
        // Presses cannot be followed while another window has the input: end them now.
        touches_.CancelAll();
        // The button ends as an ordinary release, so the frame still gets its mouseUp.
        if (mouseHeld_) {
            mouseHeld_ = false;
            mouseUp_ = true;
        }
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED && focusLost_) {
        focusLost_ = false;
        focusRegained_ = true;
    }
}

void InputCollector::EndFrame(engine::InputFrame& frame) {
    frame.touches.clear();
    touches_.EndFrame(frame.touches);
    frame.mouseDown = mouseDown_;
    frame.mouseUp = mouseUp_;
    // A press and release within one frame therefore reports down, up and held together.
    frame.mouseHeld = mouseHeld_ || mouseUp_;  // held through the frame of its release
    frame.mousePosition = mousePosition_;
    frame.backKeyUp = backKeyUp_;
    frame.focusRegained = focusRegained_;
    // The held button, position and focus state carry over, since they describe what is still true
    // in the next frame.
    mouseDown_ = mouseUp_ = backKeyUp_ = focusRegained_ = false;
}

}  // namespace sdlapp
