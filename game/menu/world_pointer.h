#pragma once

#include <climits>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {
class Camera;
class EventSystem;
class SceneObject;
}  // namespace engine

// The first pointer of a frame as the map's own touch handlers see it.
struct WorldPointer {
    int id = 0;
    engine::Vec2 screen;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    // Over an interface element now, or part of a press that began on one: a press that starts on
    // an overlay button belongs to the interface until it lifts, even after sliding off the button.
    bool onInterface = false;
};

class WorldPointerReader {
  public:
    // The frame's first touch; with `mouseStandsIn` and no touch, the left mouse button as one
    // finger (pressed: began, held: moved, released: ended). False when there is no pointer.
    bool Read(engine::EventSystem* events, bool mouseStandsIn, WorldPointer& out);
    // Forgets the press under way.
    void Reset() { pressId_ = kNoPress; }

  private:
    static constexpr int kNoPress = INT_MIN;
    int pressId_ = kNoPress;
    bool pressOnInterface_ = false;
};

// The object of the top 2D collider under a screen point, through the camera at the depth of the
// world plane (minus the camera's z); null when there is none.
engine::SceneObject* ColliderObjectUnder(const engine::Camera& camera, engine::Vec2 screen);
