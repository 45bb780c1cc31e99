#pragma once

#include "backends/sdl/touch_tracker.h"
#include "engine/input/input.h"

namespace sdlapp {

// What a window backend gathers between two frames, whatever its events come from (SDL's, or the
// page's on the web): the fingers, the left mouse button (which also acts as a finger while no
// touch screen has been seen), the back key and a focus that came back. Positions are given in the
// engine's pixels (origin bottom-left). Plain C++, shared by the SDL and the web backend.
class PointerState {
  public:
    explicit PointerState(bool mouseAsFinger) : mouseAsFinger_(mouseAsFinger) {}

    void MouseDown(engine::Vec2 p) {
        mousePosition_ = p;
        if (mouseHeld_) return;
        mouseHeld_ = mouseDown_ = true;
        if (mouseAsFinger_) touches_.Down(kMouseFinger, p);
    }
    void MouseMove(engine::Vec2 p) {
        mousePosition_ = p;
        if (mouseAsFinger_ && mouseHeld_) touches_.Move(kMouseFinger, p);
    }
    void MouseUp(engine::Vec2 p) {
        mousePosition_ = p;
        if (!mouseHeld_) return;
        mouseHeld_ = false;
        mouseUp_ = true;
        touches_.Up(kMouseFinger, p);
    }

    // A touch screen's finger: from the first one on, the mouse stops standing in for a finger.
    void FingerDown(TouchTracker::Key key, engine::Vec2 p) {
        TouchScreenSeen();
        touches_.Down(key, p);
    }
    void FingerMove(TouchTracker::Key key, engine::Vec2 p) {
        TouchScreenSeen();
        touches_.Move(key, p);
    }
    void FingerUp(TouchTracker::Key key, engine::Vec2 p, bool canceled = false) {
        TouchScreenSeen();
        if (canceled)
            touches_.Cancel(key);
        else
            touches_.Up(key, p);
    }

    void BackKeyUp() { backKeyUp_ = true; }
    void FocusLost() {
        if (focusLost_) return;
        focusLost_ = true;
        // Presses cannot be followed while another window has the input: end them now.
        touches_.CancelAll();
        if (mouseHeld_) {
            mouseHeld_ = false;
            mouseUp_ = true;
        }
    }
    void FocusGained() {
        if (!focusLost_) return;
        focusLost_ = false;
        focusRegained_ = true;
    }

    // Writes the frame's input into `frame` (its vectors keep their capacity) and starts the next.
    void EndFrame(engine::InputFrame& frame) {
        frame.touches.clear();
        touches_.EndFrame(frame.touches);
        frame.mouseDown = mouseDown_;
        frame.mouseUp = mouseUp_;
        frame.mouseHeld = mouseHeld_ || mouseUp_;  // held through the frame of its release
        frame.mousePosition = mousePosition_;
        frame.backKeyUp = backKeyUp_;
        frame.focusRegained = focusRegained_;
        mouseDown_ = mouseUp_ = backKeyUp_ = focusRegained_ = false;
    }

    bool MouseActsAsFinger() const { return mouseAsFinger_; }
    bool HasFocus() const { return !focusLost_; }  // false from a lost focus until it comes back

  private:
    static constexpr TouchTracker::Key kMouseFinger{-2, 0};  // no touch device has this id

    void TouchScreenSeen() {
        if (!mouseAsFinger_) return;
        mouseAsFinger_ = false;
        touches_.Cancel(kMouseFinger);
    }

    TouchTracker touches_;
    bool mouseAsFinger_;
    bool mouseHeld_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    engine::Vec2 mousePosition_;
    bool backKeyUp_ = false;
    bool focusLost_ = false;
    bool focusRegained_ = false;
};

}  // namespace sdlapp
