/*
 * Turns pointer events into button state: a press arms its pointer id, the release records whether
 * that id was armed, and the click that follows raises onClick only then. Down, up and click must
 * therefore arrive in that order.
 */
#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "engine/ui/event_system.h"

namespace engine {

bool Button::IsPressed() const {
    if (!interactable || armed_.empty()) return false;
    EventSystem* es = EventSystem::Current();
    return es && es->IsPressing(Object());
}

Color Button::CurrentTint() const {
    if (transition == Transition::None) return Color::White();
    if (!interactable) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData& e) {
    // A repeated down for the same id leaves one entry, not two.
    std::erase(armed_, e.pointerId);
    if (!interactable) return;
    armed_.push_back(e.pointerId);
    onPointerDown.Raise();
}

void Button::OnPointerUp(const PointerEventData& e) {
    releaseArmed_ = std::erase(armed_, e.pointerId) > 0;
}

void Button::OnPointerClick(const PointerEventData&) {
    bool armed = releaseArmed_;
    releaseArmed_ = false;
    if (armed && interactable) onClick.Raise();
}

void Button::Describe(nlohmann::json& f) const {
    f["interactable"] = interactable;
    f["pressed"] = IsPressed();
    f["onClickListeners"] = onClick.Count();
}

}  // namespace engine
