#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

// A pressable element. onPointerDown fires when a press starts on it; onClick when a press that
// started on it is released over it. While not interactable it ignores presses (it still catches
// pointers through its graphic). With the colour tint, graphics on the same object are tinted while
// pressed or not interactable.
class Button : public Component, public PointerHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Event<> onClick;
    Event<> onPointerDown;

    Transition transition = Transition::ColorTint;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Held down by a pointer that pressed it (and it is interactable).
    bool IsPressed() const;
    // Tint for its graphics now.
    Color CurrentTint() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void Describe(nlohmann::json& fields) const override;
};

}  // namespace engine
