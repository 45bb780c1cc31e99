#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Screen positions are pixels with the origin at the bottom-left corner, y up.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// What the backend reports for one frame.
struct InputFrame {
    std::vector<Touch> touches;  // in report order
    bool mouseDown = false;      // left button pressed this frame
    bool mouseHeld = false;
    bool mouseUp = false;  // released this frame
    Vec2 mousePosition;
    bool backKeyUp = false;  // Escape or the Android back key released this frame
    bool focusRegained = false;
    bool foreground = true;  // the app is in front: its window has the focus and is shown
};

// The input of the current frame as game code reads it.
class InputState {
  public:
    InputState() {  // the first touch of a run allocates nothing
        touches_.reserve(16);
        deviceTouches_.reserve(16);
    }
    void BeginFrame(const InputFrame& frame);

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // Fingers on the screen in this frame as the device reported them (those that touched down or
    // lifted in it included), whether or not multi-touch is on, and their touches.
    int FingersOnScreen() const { return fingersOnScreen_; }
    const std::vector<Touch>& DeviceTouches() const { return deviceTouches_; }
    const Touch& GetTouch(int i) const { return touches_[i]; }
    const std::vector<Touch>& Touches() const { return touches_; }

    bool MouseButtonDown() const { return frame_.mouseDown; }
    bool MouseButton() const { return frame_.mouseHeld; }
    bool MouseButtonUp() const { return frame_.mouseUp; }
    Vec2 MousePosition() const { return frame_.mousePosition; }
    bool BackKeyUp() const { return frame_.backKeyUp; }
    // The app is in front of the user (headless runs always are).
    bool InForeground() const { return frame_.foreground; }

    // Engine-wide: when off, only the first finger down is reported.
    bool MultiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool on) { multiTouchEnabled_ = on; }

    // While blocked (a loading cover hides the game) frames report no touches, clicks or back key;
    // which finger is followed is still tracked, so nothing is stuck when the block lifts.
    void SetBlocked(bool on) { blocked_ = on; }
    bool Blocked() const { return blocked_; }

    // The platform: a phone or tablet, or the desktop editor build.
    bool IsMobilePlatform() const { return mobile_; }
    void SetMobilePlatform(bool on) { mobile_ = on; }
    bool IsEditor() const { return editor_; }
    void SetEditor(bool on) { editor_ = on; }

  private:
    InputFrame frame_;
    std::vector<Touch> touches_;
    bool multiTouchEnabled_ = false;
    int primaryFinger_ = -1;
    int fingersOnScreen_ = 0;
    std::vector<Touch> deviceTouches_;
    bool mobile_ = false;
    bool editor_ = true;
    bool blocked_ = false;
};

}  // namespace engine
