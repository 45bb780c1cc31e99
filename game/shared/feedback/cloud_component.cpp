/*
 * Gives a cloud a random direction, speed and starting x, then moves it each frame. The view's
 * edges are read once in Awake, so a later camera change doesn't shift the wrap points.
 */
#include "game/shared/feedback/cloud_component.h"

namespace minigames::shared::cloud {

void CloudComponent::Awake() {
    engine::Random& rng = engine::Runtime::Current().Rng();
    if (direction == 0) direction = possibleDirections[static_cast<std::size_t>(rng.Range(0, 2))];
    // Two limits of about zero count as unset, and the speed is then drawn from 0 to 1.
    bool noRange = minMaxSpeed.x * minMaxSpeed.x + minMaxSpeed.y * minMaxSpeed.y < 1e-10f;
    speed = noRange ? rng.Range(0.0f, 1.0f) : rng.Range(minMaxSpeed.x, minMaxSpeed.y);
    engine::Camera* cam = mainCamera ? mainCamera : engine::Camera::Main();
    if (cam) {
        minX = cam->ViewportToWorldPoint({0, 0, 0}).x;
        maxX = cam->ViewportToWorldPoint({1, 1, 1}).x;
    }
    engine::Vec3 p = GetTransform().Position();
    p.x = rng.Range(minX, maxX);
    GetTransform().SetPosition(p);
}

void CloudComponent::Update() {
    engine::Vec3 p = GetTransform().Position();
    p.x += engine::Runtime::Current().DeltaTime() * speed * static_cast<float>(direction);
    // With edges at -9 and 9, a cloud moving right past 14 reappears at -14.
    if (direction == 1 && p.x > maxX + Offset) p.x = minX - Offset;
    if (direction != 1 && p.x < minX - Offset) p.x = maxX + Offset;
    GetTransform().SetPosition(p);
}

}  // namespace minigames::shared::cloud
