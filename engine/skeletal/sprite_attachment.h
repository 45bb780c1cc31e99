#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

struct Sprite;

// A picture placed on a bone: a quad of width × height skeleton units centred on its own origin,
// which sits at (x, y) in the bone's space with its own rotation and scale. The quad's size is
// part of the data so that bounds are known before any sprite was looked up.
struct SpriteAttachment {
    std::string name;    // the attachment's name inside its slot, e.g. "head"
    std::string sprite;  // the art set's picture name, e.g. "cat-face"
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, anticlockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 100.0f;
    float height = 100.0f;
    Color color = Color::White();

    // Attachment space to bone space (from x, y, rotation and scale), set when loaded.
    Affine2D local;
    // The quad's corners in bone space: top-left, top-right, bottom-right, bottom-left.
    Vec2 corners[4];

    // Filled by the first draw: the picture found for `sprite`, or null when there is none.
    // Sprites live for the whole run, so the pointer is kept for every later frame.
    mutable const Sprite* cachedSprite = nullptr;
    mutable bool spriteResolved = false;

    // Computes `local` and `corners` from the fields above.
    void UpdateGeometry();
};

}  // namespace engine
