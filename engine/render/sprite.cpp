/*
 * Turns a sprite into textured quads for a draw list. An untrimmed one-piece sprite goes straight
 * onto the caller's quad; otherwise each stored piece is placed by its fraction of the whole
 * picture, so transparent margins add no quad of their own.
 */
#include "engine/render/sprite.h"

namespace engine {

namespace {

// Adds the quad of one stored piece: `place` is where it lies in the whole picture (pixels from
// the top-left), mapped onto the whole picture's quad.
void AddPiece(DrawList& list, TextureId texture, const Rect& region, int textureWidth, int textureHeight,
              const Rect& place, Vec2 size, const Vec2 corners[4], Color color, ClipMode clip,
              Rect clipRect) {
    // Three corners fix an affine quad, so corners[2] is not read here.
    const Vec2 origin = corners[0];
    const Vec2 across = corners[1] - corners[0];  // the picture's width
    const Vec2 down = corners[3] - corners[0];    // its height
    // A piece 100 wide at x 50 of a 200 wide picture runs from 0.25 to 0.75 of the across vector.
    const float u0 = place.x / size.x, u1 = (place.x + place.width) / size.x;
    const float v0 = place.y / size.y, v1 = (place.y + place.height) / size.y;
    const Vec2 quad[4] = {origin + across * u0 + down * v0, origin + across * u1 + down * v0,
                          origin + across * u1 + down * v1, origin + across * u0 + down * v1};
    // An unset texture size divides by 1 instead of by zero.
    const float tw = textureWidth > 0 ? static_cast<float>(textureWidth) : 1.0f;
    const float th = textureHeight > 0 ? static_cast<float>(textureHeight) : 1.0f;
    const Vec2 a{region.x / tw, region.y / th};
    const Vec2 b{(region.x + region.width) / tw, (region.y + region.height) / th};
    const Vec2 uvs[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    list.AddQuad(texture, quad, uvs, color, clip, clipRect);
}

}  // namespace

// The comparison is exact. A sprite without a size passes if it has no offset or parts, because
// PixelSize then falls back to the region.
bool Sprite::Whole() const {
    const Vec2 whole = PixelSize();
    return moreParts.empty() && at.x == 0.0f && at.y == 0.0f && whole.x == region.width &&
           whole.y == region.height;
}

void AddSpriteQuads(DrawList& list, const Sprite& sprite, const Vec2 corners[4], Color color, ClipMode clip,
                    Rect clipRect) {
    if (sprite.Whole()) {
        const Vec2 a = sprite.UvMin(), b = sprite.UvMax();
        const Vec2 uvs[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
        list.AddQuad(sprite.texture, corners, uvs, color, clip, clipRect);
        return;
    }
    const Vec2 size = sprite.PixelSize();
    // AddPiece divides by this size, so an empty picture must stop here.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    AddPiece(list, sprite.texture, sprite.region, sprite.textureWidth, sprite.textureHeight,
             {sprite.at.x, sprite.at.y, sprite.region.width, sprite.region.height}, size, corners, color,
             clip, clipRect);
    for (const SpritePart& p : sprite.moreParts)
        AddPiece(list, p.texture, p.region, p.textureWidth, p.textureHeight,
                 {p.at.x, p.at.y, p.region.width, p.region.height}, size, corners, color, clip, clipRect);
}

}  // namespace engine
