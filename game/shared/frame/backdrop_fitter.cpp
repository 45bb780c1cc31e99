/*
 * Recomputes a backdrop's position and scale from the main camera on each update, so zooming and
 * moving are followed.
 */
#include "game/shared/frame/backdrop_fitter.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::shared::frame {

void BackdropFitter::Fit() {
    engine::Camera* cam = engine::Camera::Main();
    auto* renderer = Object().GetComponent<engine::SpriteRenderer>();
    if (!cam || !renderer || !renderer->sprite) return;
    const engine::Vec2 size = renderer->sprite->SizeInUnits();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // The larger ratio covers both directions: a 16 by 10 view over an 8 by 4 picture gives 2 and
    // 2.5, so 2.5 is used.
    float scale = std::max(2.0f * cam->HalfWidth() / size.x, 2.0f * cam->orthographicSize / size.y);
    if (neverBelowOwnSize) scale = std::max(scale, 1.0f);
    const engine::Vec3 c = cam->Object().transform.Position();
    const engine::Vec3 p = Object().transform.Position();
    Object().transform.SetPosition({c.x, followCameraY ? c.y : p.y, p.z});
    Object().transform.SetLocalScale(scale);
}

}  // namespace minigames::shared::frame
