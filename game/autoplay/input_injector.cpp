/*
 * Translates the driver's finger events into engine touches and wraps this as a per-frame hook.
 * The positions of pressed fingers persist between frames, which supplies both the move deltas and
 * the stationary reports.
 */
#include "game/autoplay/input_injector.h"

#include <memory>

#include "game/autoplay/autoplay_driver.h"

namespace autoplay {

void InputInjector::Apply(const std::vector<TouchEvent>& events, engine::InputFrame& frame) {
    for (const TouchEvent& e : events) {
        engine::Touch t;
        t.fingerId = e.finger;
        t.position = e.screen;
        auto it = down_.find(e.finger);
        switch (e.kind) {
            case TouchEvent::Kind::Down:
                t.phase = engine::TouchPhase::Began;
                down_[e.finger] = e.screen;
                break;
            case TouchEvent::Kind::Move:
                t.phase = engine::TouchPhase::Moved;
                if (it != down_.end()) {
                    // The delta is taken before the stored position is replaced: from (100, 200)
                    // to (110, 200) it is (10, 0).
                    t.deltaPosition = e.screen - it->second;
                    it->second = e.screen;
                }
                break;
            case TouchEvent::Kind::Up:
                t.phase = engine::TouchPhase::Ended;
                // Forgetting the finger here keeps the loop below from reporting it in later
                // frames.
                if (it != down_.end()) down_.erase(it);
                break;
        }
        frame.touches.push_back(t);
    }
    // Must run after the events, so that a finger already reported in this frame is not added
    // twice.
    for (const auto& [finger, pos] : down_) {
        bool reported = false;
        for (const engine::Touch& t : frame.touches) reported |= t.fingerId == finger;
        if (!reported) frame.touches.push_back({finger, pos, {}, engine::TouchPhase::Stationary});
    }
}

std::function<void(engine::InputFrame&)> MakeFrameInjector(AutoplayDriver& driver,
                                                           std::function<void(int)> onFinished) {
    // std::function may copy the hook; shared pointers let the copies use the same finger state
    // and the same finished flag. The driver is held by reference and must outlive the hook.
    auto injector = std::make_shared<InputInjector>();
    auto reported = std::make_shared<bool>(false);
    return [&driver, injector, reported, onFinished = std::move(onFinished)](engine::InputFrame& frame) {
        frame.touches.clear();
        frame.mouseDown = frame.mouseHeld = frame.mouseUp = false;
        injector->Apply(driver.Tick(), frame);
        if (driver.Finished() && !*reported) {
            *reported = true;
            if (onFinished) onFinished(driver.ExitStatus());
        }
    };
}

}  // namespace autoplay
