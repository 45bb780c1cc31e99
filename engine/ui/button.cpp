#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "engine/ui/event_system.h"

namespace engine {

bool Button::IsPressed() const {
    if (!interactable) return false;
    EventSystem* es = EventSystem::Current();
    return es && es->IsPressing(Object());
}

Color Button::CurrentTint() const {
    if (transition == Transition::None) return Color::White();
    if (!interactable) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (interactable) onPointerDown.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable) onClick.Raise();
}

void Button::Describe(nlohmann::json& f) const {
    f["interactable"] = interactable;
    f["pressed"] = IsPressed();
    f["onClickListeners"] = onClick.Count();
}

}  // namespace engine
