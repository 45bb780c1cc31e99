/*
 * Registers cameras with the RenderWorld and converts points between world, viewport and screen
 * for an orthographic view. Screen conversions go through the viewport ones, which use the
 * camera's position, HalfWidth and orthographicSize.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/render_world.h"

namespace engine {

void Camera::Awake() {
    RenderWorld::Get().cameras.push_back(this);
}
void Camera::OnDestroy() {
    // The list holds raw pointers, so a camera must leave it here or Main would follow a dangling
    // one.
    std::erase(RenderWorld::Get().cameras, this);
}

Camera* Camera::Main() {
    Camera* any = nullptr;
    for (Camera* c : RenderWorld::Get().cameras) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->Object().CompareTag("MainCamera")) return c;
        // Remember the first enabled camera as the fallback while the search for a tagged one goes
        // on; the result is null when no camera is enabled.
        if (!any) any = c;
    }
    return any;
}

float Camera::Aspect() const {
    Runtime& rt = Runtime::Current();
    return rt.ScreenHeight() > 0 ? static_cast<float>(rt.ScreenWidth()) / rt.ScreenHeight() : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Runtime& rt = Runtime::Current();
    // A screen of size 0 divides by 1 instead of by zero.
    Vec3 vp{screen.x / std::max(1, rt.ScreenWidth()), screen.y / std::max(1, rt.ScreenHeight()), screen.z};
    return ViewportToWorldPoint(vp);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec3 cam = GetTransform().Position();
    // Viewport 0..1 becomes -1..1 around the camera: x = 0.75 with a half width of 8 lies 4 units
    // to the right.
    return {cam.x + (viewport.x * 2.0f - 1.0f) * HalfWidth(),
            cam.y + (viewport.y * 2.0f - 1.0f) * orthographicSize, cam.z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 cam = GetTransform().Position();
    float hw = HalfWidth();
    // A view without extent maps each point to the centre, 0.5, instead of dividing by zero.
    return {hw != 0 ? ((world.x - cam.x) / hw + 1.0f) * 0.5f : 0.5f,
            orthographicSize != 0 ? ((world.y - cam.y) / orthographicSize + 1.0f) * 0.5f : 0.5f,
            world.z - cam.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Runtime& rt = Runtime::Current();
    Vec3 vp = WorldToViewportPoint(world);
    return {vp.x * rt.ScreenWidth(), vp.y * rt.ScreenHeight(), vp.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 p = ScreenToWorldPoint({screen.x, screen.y, 0.3f});
    return {p, {0.0f, 0.0f, 1.0f}};
}

Affine2D Camera::WorldToTarget(int w, int h) const {
    Vec3 cam = GetTransform().Position();
    // For h = 720 and orthographicSize = 6 this is 60 pixels per unit, so a point one unit above
    // the camera lands on row 300.
    float unitsToPixels = h / (2.0f * orthographicSize);
    // x' = (x - cam.x) * k + w/2 ; y' = h/2 - (y - cam.y) * k
    return {unitsToPixels,
            0.0f,
            0.0f,
            -unitsToPixels,
            w * 0.5f - cam.x * unitsToPixels,
            h * 0.5f + cam.y * unitsToPixels};
}

void Camera::Describe(nlohmann::json& f) const {
    f["orthographicSize"] = orthographicSize;
    f["fieldOfView"] = fieldOfView;
}

}  // namespace engine
