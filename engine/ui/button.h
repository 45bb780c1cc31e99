#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

// A pressable element. onPointerDown fires when a press starts on it; onClick when a press that
// started on it is released over it. While not interactable it ignores presses (it still catches
// pointers through its graphic): no pointer-down, and no click from a press that started then or
// that ends then. With the colour tint, graphics on the same object are tinted while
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
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override { armed_.reserve(4); }

  private:
    std::vector<int> armed_;     // pointers whose press started while interactable
    bool releaseArmed_ = false;  // the press just released was one of them (read by the click)
};

}  // namespace engine
