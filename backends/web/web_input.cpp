/*
 * Turns the browser's touch, mouse, key, focus and visibility events into calls on one shared
 * pointer state. The constructor registers free callbacks with the object's address as user data,
 * and each callback casts it back and calls the matching method. Positions arrive in CSS pixels
 * and are converted as the event comes in, with the scales last given to SetSizes. EndFrame then
 * fills the frame's input from what has gathered, so SetSizes should run whenever the canvas
 * changes size.
 */
#include "backends/web/web_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string_view>

namespace webapp {
namespace {

constexpr const char* kCanvas = "#canvas";

// The event lists touches that did not change as well, so each is filtered by isChanged: with two
// fingers down and one moving, only the moving one is passed on.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* in = static_cast<WebInput*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                in->TouchDown(t.identifier, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                in->TouchMove(t.identifier, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                in->TouchUp(t.identifier, x, y, false);
                break;
            // Only touchcancel is left of the four registered types; the finger ends as canceled
            // instead of lifted.
            default:
                in->TouchUp(t.identifier, x, y, true);
                break;
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made from the touches
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* in = static_cast<WebInput*>(data);
    double x = static_cast<double>(e->targetX), y = static_cast<double>(e->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button == 0) in->MouseDown(x, y);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            in->MouseMove(x, y);
            break;
        default:  // up, or the pointer left the canvas: the press ends there
            // The button is checked only for a real mouse-up: releasing the right button (2) is
            // ignored, while leaving the canvas ends the press whatever the button field says.
            // MouseUp can therefore arrive without a press before it.
            if (type != EMSCRIPTEN_EVENT_MOUSEUP || e->button == 0) in->MouseUp(x, y);
            break;
    }
    return EM_TRUE;
}

// Registered for key-up, so holding Escape down gives one back key and no repeats. EM_FALSE leaves
// the browser's own handling of every key in place.
EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    if (std::string_view(e->key) == "Escape") static_cast<WebInput*>(data)->BackKey();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto* in = static_cast<WebInput*>(data);
    if (e->hidden)
        in->Hidden();
    else
        in->Visible();
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* data) {
    static_cast<WebInput*>(data)->FocusLost();
    return EM_FALSE;
}

EM_BOOL OnFocus(int, const EmscriptenFocusEvent*, void* data) {
    static_cast<WebInput*>(data)->FocusGained();
    return EM_FALSE;
}

// The browser's back gesture (or button) pops a history entry that the page pushes at start; it
// becomes the back key and the entry is pushed again, so the page stays.
EM_JS(void, playmap_watch_back, (WebInput * input), {
    history.pushState({playmap : true}, "");
    window.addEventListener(
        "popstate", function() {
            // The leading underscore is how Emscripten exposes a C function on Module, so this
            // name must stay in step with playmap_web_back below.
            Module._playmap_web_back(input);
            history.pushState({playmap : true}, "");
        });
});

}  // namespace

WebInput::WebInput() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
    playmap_watch_back(this);
}

WebInput::~WebInput() {
    // Removes the listeners registered through Emscripten's HTML5 API for the whole page, not just
    // those of this object.
    emscripten_html5_remove_all_event_listeners();
}

void WebInput::SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
    // A canvas 400 CSS pixels wide with an 800 pixel buffer gives a scale of 2. A size of zero, as
    // for a canvas not laid out, gives 1 instead of a division by zero.
    scaleX_ = cssWidth > 0 ? pixelWidth / cssWidth : 1.0;
    scaleY_ = cssHeight > 0 ? pixelHeight / cssHeight : 1.0;
}

engine::Vec2 WebInput::FromCss(double x, double y) const {
    // CSS y grows downwards and the engine's upwards, so y is scaled first and then flipped: at
    // scale 2 and height 1200, y = 100 becomes 1200 - 200 = 1000.
    return {static_cast<float>(x * scaleX_), static_cast<float>(pixelHeight_ - y * scaleY_)};
}

void WebInput::TouchDown(long id, double x, double y) {
    pointer_.FingerDown({0, id}, FromCss(x, y));
}

void WebInput::TouchMove(long id, double x, double y) {
    pointer_.FingerMove({0, id}, FromCss(x, y));
}

void WebInput::TouchUp(long id, double x, double y, bool canceled) {
    pointer_.FingerUp({0, id}, FromCss(x, y), canceled);
}

void WebInput::MouseDown(double x, double y) {
    pointer_.MouseDown(FromCss(x, y));
}

void WebInput::MouseMove(double x, double y) {
    pointer_.MouseMove(FromCss(x, y));
}

void WebInput::MouseUp(double x, double y) {
    pointer_.MouseUp(FromCss(x, y));
}

void WebInput::FocusLost() {
    pointer_.FocusLost();
}

void WebInput::FocusGained() {
    pointer_.FocusGained();
}

void WebInput::Hidden() {
    // The pointer state hears of the loss before the callback runs; Visible keeps the same order.
    FocusLost();
    if (onHidden) onHidden(true);
}

void WebInput::Visible() {
    FocusGained();
    if (onHidden) onHidden(false);
}

void WebInput::EndFrame(engine::InputFrame& frame) {
    pointer_.EndFrame(frame);
}

}  // namespace webapp

// C linkage keeps the name unmangled and KEEPALIVE stops the linker from dropping a function that
// only JavaScript calls.
extern "C" EMSCRIPTEN_KEEPALIVE void playmap_web_back(webapp::WebInput* input) {
    input->BackKey();
}
