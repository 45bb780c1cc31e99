/*
 * Each frame, centres the sprite on the main camera and scales it to cover the view, leaving its z
 * alone.
 */
#include "game/minigames/mg09/background_fitter.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::mg09 {

void BackgroundFitter::Fit() {
    engine::Camera* cam = engine::Camera::Main();
    auto* renderer = Object().GetComponent<engine::SpriteRenderer>();
    if (!cam || !renderer || !renderer->sprite) return;
    const engine::Vec2 size = renderer->sprite->SizeInUnits();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // The larger ratio wins, and 1 is the floor: a 16 x 9 picture in a 26 x 12 view needs 1.625
    // and 1.33, so it gets 1.625.
    const float scale =
        std::max({1.0f, 2.0f * cam->HalfWidth() / size.x, 2.0f * cam->orthographicSize / size.y});
    const engine::Vec3 c = cam->Object().transform.Position();
    Object().transform.SetPosition({c.x, c.y, Object().transform.Position().z});
    Object().transform.SetLocalScale(scale);
}

}  // namespace minigames::mg09
