/*
 * Draws a sprite or a plain rectangle over the element, first shrinking the rectangle to the
 * sprite's shape when asked to.
 */
#include "engine/ui/ui_image.h"

#include <nlohmann/json.hpp>

namespace engine {

void UiImage::Draw(UiDrawContext& ctx) {
    Color c = color * ctx.tint;
    if (c.a <= 0.0f) return;
    Rect r = ctx.rect;
    const Vec2 pictureSize = sprite ? sprite->PixelSize() : Vec2{};
    // The size checks protect the divisions below; when one fails, the rectangle is used as it is.
    if (preserveAspect && sprite && pictureSize.x > 0 && pictureSize.y > 0 && r.width > 0 && r.height > 0) {
        float aspect = pictureSize.x / pictureSize.y;
        // The rectangle is wider than the picture, so height decides: a 200 x 100 sprite in a 300
        // x 100 rectangle gets width 200 and moves right by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    if (sprite)
        ctx.AddSprite(*sprite, r, c);
    else
        ctx.AddQuad(kNoTexture, r, {0.0f, 0.0f}, {1.0f, 1.0f}, c);
}

void UiImage::Describe(nlohmann::json& f) const {
    Graphic::Describe(f);
    f["sprite"] = sprite ? nlohmann::json(sprite->name) : nlohmann::json(nullptr);
    f["preserveAspect"] = preserveAspect;
}

}  // namespace engine
