#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// A picture cut from an atlas texture. Sprites are owned by the sprite library and live for the
// whole run, so components may keep plain pointers to them.
struct Sprite {
    std::string name;  // the asset name, e.g. "cat-face" or "menu_background"
    TextureId texture = kNoTexture;
    Rect region;           // pixels inside the texture, origin top-left
    int textureWidth = 0;  // size of the whole texture, for texture coordinates
    int textureHeight = 0;
    Vec2 pivot{0.5f, 0.5f};        // fraction of the region; (0, 0) is the bottom-left corner
    float pixelsPerUnit = 100.0f;  // region pixels per world unit

    Vec2 SizeInUnits() const { return {region.width / pixelsPerUnit, region.height / pixelsPerUnit}; }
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
};

}  // namespace engine
