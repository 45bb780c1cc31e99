/*
 * Turns SDL's mouse, finger, key and window events into calls on one PointerState, which gathers
 * them until EndFrame hands the frame over. Positions are converted as each event arrives, with
 * the sizes last given to SetSizes, so a resize affects only later events.
 */
#include "backends/sdl/input_collector.h"

namespace sdlapp {

// SDL_MOUSE_TOUCHID marks touches SDL makes up from the mouse; counting them as fingers would
// report one click twice.
bool InputCollector::IsDirectTouchScreen(SDL_TouchID id) {
    return id != SDL_MOUSE_TOUCHID && SDL_GetTouchDeviceType(id) == SDL_TOUCH_DEVICE_DIRECT;
}

bool InputCollector::AnyTouchScreen(TouchScreenTest isTouchScreen) {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (isTouchScreen(SDL_GetTouchDevice(i))) return true;
    return false;
}

// The devices are listed only here; a touch screen that appears later is noticed by its first
// finger event.
InputCollector::InputCollector(TouchScreenTest isTouchScreen)
    : isTouchScreen_(isTouchScreen), pointer_(!AnyTouchScreen(isTouchScreen)) {}

void InputCollector::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Sizes of zero or less become 1 pixel or a scale of 1, so nothing divides by zero.
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
    scaleX_ = windowWidth > 0 ? static_cast<float>(pixelWidth_) / windowWidth : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(pixelHeight_) / windowHeight : 1.0f;
}

engine::Vec2 InputCollector::FromWindow(float x, float y) const {
    // SDL's y runs down from the top: with 1200 pixels over 600 points, y = 100 gives 1200 - 100 *
    // 2 = 1000.
    return {x * scaleX_, static_cast<float>(pixelHeight_) - y * scaleY_};
}

engine::Vec2 InputCollector::FromNormalised(float x, float y) const {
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
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) pointer_.BackKeyUp();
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
        // Mouse events made up from a touch are skipped, as the finger reports itself.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        pointer_.MouseMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    engine::Vec2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN)
        pointer_.MouseDown(p);
    else
        pointer_.MouseUp(p);
}

void InputCollector::HandleFinger(const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    // This must come before any pointer_ call, since even a finger's motion ends the mouse's role
    // as a finger.
    if (!isTouchScreen_(f.touchId)) return;
    // Both ids form the key, so equal finger ids on two devices stay apart.
    TouchTracker::Key key{static_cast<std::int64_t>(f.touchId), static_cast<std::int64_t>(f.fingerId)};
    engine::Vec2 p = FromNormalised(f.x, f.y);
    if (e.type == SDL_FINGERDOWN) {
        pointer_.FingerDown(key, p);
    } else if (e.type == SDL_FINGERMOTION) {
        pointer_.FingerMove(key, p);
    } else {
        pointer_.FingerUp(key, p);
    }
}

void InputCollector::HandleWindow(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST)
        pointer_.FocusLost();
    else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        pointer_.FocusGained();
}

void InputCollector::EndFrame(engine::InputFrame& frame) {
    pointer_.EndFrame(frame);
}

}  // namespace sdlapp
