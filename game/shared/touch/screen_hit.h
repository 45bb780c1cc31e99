#pragma once

#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"

namespace minigames::shared::touch_manager {

// The collider that a touch at the screen point hits: the first one along the camera's ray through
// the point, or null.
inline engine::Collider2D* ColliderAtScreenPoint(const engine::Camera& camera, engine::Vec2 screen) {
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    return engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y})
        .collider;
}

}  // namespace minigames::shared::touch_manager
