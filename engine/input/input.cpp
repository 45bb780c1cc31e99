/*
 * Turns the backend's report into the input that game code reads for one frame: touches are
 * narrowed to one followed finger unless multi-touch is on, and the result is blanked while
 * blocked.
 */
#include "engine/input/input.h"

namespace engine {

void InputState::BeginFrame(const InputFrame& frame) {
    frame_.mouseDown = frame.mouseDown;
    frame_.mouseHeld = frame.mouseHeld;
    frame_.mouseUp = frame.mouseUp;
    frame_.mousePosition = frame.mousePosition;
    frame_.backKeyUp = frame.backKeyUp;
    frame_.focusRegained = frame.focusRegained;
    frame_.foreground = frame.foreground;
    touches_.clear();
    if (multiTouchEnabled_) {
        touches_.insert(touches_.end(), frame.touches.begin(), frame.touches.end());
    } else {
        // Single-touch: follow the first finger that went down until it lifts.
        for (const Touch& t : frame.touches) {
            // A finger is adopted only at its Began: while 3 is followed, 5 is skipped, and after
            // 3 lifts, 5 stays ignored until it touches down anew.
            if (primaryFinger_ < 0 && t.phase == TouchPhase::Began) primaryFinger_ = t.fingerId;
            if (t.fingerId != primaryFinger_) continue;
            touches_.push_back(t);
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) primaryFinger_ = -1;
        }
    }
    if (blocked_) {
        touches_.clear();
        frame_.mouseDown = frame_.mouseHeld = frame_.mouseUp = false;
        frame_.backKeyUp = false;
    }
}

}  // namespace engine
