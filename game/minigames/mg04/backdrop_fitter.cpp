/*
 * Refits the picture to the main camera at start and on each update, so changes of view are
 * followed.
 */
#include "game/minigames/mg04/backdrop_fitter.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::mg04 {

void BackdropFitter::Fit() {
    engine::Camera* cam = engine::Camera::Main();
    auto* renderer = Object().GetComponent<engine::SpriteRenderer>();
    if (!cam || !renderer || !renderer->sprite) return;
    engine::Vec2 size = renderer->sprite->SizeInUnits();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // The larger ratio wins, so both directions are covered: a 16 by 10 view and a 12 by 10
    // picture give max(1.33, 1) = 1.33. The sprite's size excludes the object's scale, so repeated
    // fits do not add up.
    float scale = std::max(2.0f * cam->HalfWidth() / size.x, 2.0f * cam->orthographicSize / size.y);
    engine::Vec3 c = cam->Object().transform.Position();
    engine::Vec3 p = Object().transform.Position();
    Object().transform.SetPosition({c.x, c.y, p.z});
    Object().transform.SetLocalScale(scale);
}

}  // namespace minigames::mg04
