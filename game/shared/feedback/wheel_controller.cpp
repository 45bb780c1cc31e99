/*
 * Turns an object according to its horizontal speed, measured from the position kept since the
 * previous frame.
 */
#include "game/shared/feedback/wheel_controller.h"

#include <cmath>

void WheelController::Awake() {
    lastPosition = GetTransform().Position();
    wheelRotation = 0.0f;
}

void WheelController::Update() {
    float dt = engine::Runtime::Current().DeltaTime();
    engine::Vec3 p = GetTransform().Position();
    if (dt > 0.0f) {
        // Moving 0.1 units in 0.02 s adds 5 degrees; fmod keeps the total below a full turn.
        wheelRotation = std::fmod(wheelRotation + (p.x - lastPosition.x) / dt, 360.0f);
        GetTransform().SetRotation(-wheelRotation);
    }
    lastPosition = p;
}
