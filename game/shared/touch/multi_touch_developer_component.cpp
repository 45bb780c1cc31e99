/*
 * Keeps the last screen position of each finger id in a map and draws it as text. Update handles
 * this frame's touches before it calls OnGui, so a label never lags behind its finger by a frame.
 */
#include "game/shared/touch/multi_touch_developer_component.h"

#include <limits>
#include <string>

#include "engine/ui/dev_label.h"

namespace minigames::shared::touch_manager {

namespace {
// An exact == works on this mark: infinity equals itself, which NaN would not, and no point on a
// screen has it as a coordinate.
constexpr float kLifted = -std::numeric_limits<float>::infinity();
}

void MultiTouchDeveloperComponent::Awake() {
    engine::Runtime::Current().Input().SetMultiTouchEnabled(true);
}

void MultiTouchDeveloperComponent::Update() {
    for (const engine::Touch& t : engine::Runtime::Current().Input().Touches())
        HandleTouch(t.fingerId, {t.position.x, t.position.y, 0.0f}, t.phase);
    OnGui();
}

bool MultiTouchDeveloperComponent::IsLifted(engine::Vec2 p) {
    return p.x == kLifted && p.y == kLifted;
}

void MultiTouchDeveloperComponent::HandleTouch(int fingerId, engine::Vec3 position,
                                               engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
        case engine::TouchPhase::Moved:
            touchToScreenPosition_[fingerId] = {position.x, position.y};
            break;
        case engine::TouchPhase::Ended: {
            auto it = touchToScreenPosition_.find(fingerId);
            // Looked up with find rather than [], so the end of an unknown finger adds no entry.
            if (it != touchToScreenPosition_.end()) it->second = {kLifted, kLifted};
            break;
        }
        default:
            break;
    }
}

void MultiTouchDeveloperComponent::OnGui() const {
    engine::Runtime& rt = engine::Runtime::Current();
    const bool on = rt.Input().MultiTouchEnabled();
    engine::DevLabel::Draw({10, 10, 100, 100}, std::string("Is multitouch  ") + (on ? "True" : "False"), 40);
    for (const auto& [finger, pos] : touchToScreenPosition_) {
        if (IsLifted(pos)) continue;
        // Touch y counts up from the bottom, label y down from the top: on a screen 1000 high, a
        // touch at y 300 is drawn at 700.
        engine::DevLabel::Draw({pos.x, rt.ScreenHeight() - pos.y, 100, 100},
                               "Touch id: " + std::to_string(finger), 40);
    }
}

}  // namespace minigames::shared::touch_manager
