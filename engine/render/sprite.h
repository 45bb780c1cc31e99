#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// A further stored piece of a sprite's picture (a tile of a picture larger than a page).
struct SpritePart {
    TextureId texture = kNoTexture;
    Rect region;  // pixels inside the texture, origin top-left
    Vec2 at;      // where they lie in the whole picture (pixels, origin top-left)
    int textureWidth = 0;
    int textureHeight = 0;
};

// A picture cut from an atlas texture. Sprites are owned by the sprite library and live for the
// whole run, so components may keep plain pointers to them.
//
// The atlas stores a picture without its fully transparent margins, and a picture larger than a
// page in tiles: `region` holds the stored pixels, `at` where they lie in the whole picture of
// `size` pixels, and `moreParts` the other tiles. Size, pivot, bounds and everything measured in
// units are the whole picture's; only drawing (AddSpriteQuads) deals with the pieces.
struct Sprite {
    std::string name;  // the asset name, e.g. "cat-face" or "menu_background"
    TextureId texture = kNoTexture;
    Rect region;           // stored pixels inside the texture, origin top-left
    int textureWidth = 0;  // size of the whole texture, for texture coordinates
    int textureHeight = 0;
    Vec2 pivot{0.5f, 0.5f};        // fraction of the whole picture; (0, 0) is the bottom-left corner
    float pixelsPerUnit = 100.0f;  // picture pixels per world unit
    Vec2 size{};                   // the whole picture in pixels; zero: the region's size
    Vec2 at{};                     // where the region lies in the whole picture (origin top-left)
    std::vector<SpritePart> moreParts{};

    Vec2 PixelSize() const { return size.x > 0 && size.y > 0 ? size : Vec2{region.width, region.height}; }
    Vec2 SizeInUnits() const { return PixelSize() / pixelsPerUnit; }
    // Corner offsets from the pivot in world units: left, bottom, right, top.
    float Left() const { return -pivot.x * SizeInUnits().x; }
    float Bottom() const { return -pivot.y * SizeInUnits().y; }
    float Right() const { return (1.0f - pivot.x) * SizeInUnits().x; }
    float Top() const { return (1.0f - pivot.y) * SizeInUnits().y; }
    // Texture coordinates of the region's corners (0..1).
    Vec2 UvMin() const {
        return {textureWidth ? region.x / textureWidth : 0.0f,
                textureHeight ? region.y / textureHeight : 0.0f};
    }
    Vec2 UvMax() const {
        return {textureWidth ? (region.x + region.width) / textureWidth : 1.0f,
                textureHeight ? (region.y + region.height) / textureHeight : 1.0f};
    }
    // True when the stored pixels are the whole picture in one piece.
    bool Whole() const;
};

// Draws `sprite` with its whole picture mapped onto the quad `corners` (top-left, top-right,
// bottom-right, bottom-left, any affine image of a rectangle): one quad per stored piece, each
// where it lies in the picture, so that trimmed and tiled pictures look as the whole one would.
void AddSpriteQuads(DrawList& list, const Sprite& sprite, const Vec2 corners[4], Color color,
                    ClipMode clip = ClipMode::None, Rect clipRect = {});

}  // namespace engine
