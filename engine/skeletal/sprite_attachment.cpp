/*
 * Derives the bone-space transform and corners from an attachment's placement fields; rerun it
 * after changing any of them.
 */
#include "engine/skeletal/sprite_attachment.h"

namespace engine {

void SpriteAttachment::UpdateGeometry() {
    local = Affine2D::TRS({x, y}, rotation, {scaleX, scaleY});
    float hw = width * 0.5f, hh = height * 0.5f;
    const Vec2 quad[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    for (int i = 0; i < 4; ++i) corners[i] = local.Apply(quad[i]);
}

}  // namespace engine
