#pragma once

#include "engine/core/math.h"

namespace engine {

// One pointer event: which pointer (a finger id, or EventSystem::kMousePointerId) and where it is,
// in screen pixels with the origin at the bottom-left.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
};

// Mixed into a component under a canvas to receive pointer events from the EventSystem.
// A press goes to the nearest object, from the hit raycast target up to its canvas, that has an
// enabled PointerHandler component; every enabled handler on that object receives it.
//   OnPointerDown  a press starts on it;
//   OnPointerUp    that press ends (released or cancelled), wherever the pointer is;
//   OnPointerClick that press was released over the same object.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
