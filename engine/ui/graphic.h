#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

// What a graphic needs to draw itself into the interface pass.
struct UiDrawContext {
    DrawList* list = nullptr;
    Affine2D toTarget;         // interface units to target pixels (origin top-left, y down)
    Rect rect;                 // the element's layout rect, interface units (y up)
    Color tint{1, 1, 1, 1};    // state tint of a button on the same object
    float canvasScale = 1.0f;  // target pixels per interface unit, before local scales

    // Adds a quad covering `r` (interface units) with texture coordinates from uvTopLeft to
    // uvBottomRight.
    void AddQuad(TextureId texture, const Rect& r, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color) const;
    // The sprite's whole picture over the rectangle.
    void AddSprite(const Sprite& sprite, const Rect& r, Color color) const;
};

// Base of what an interface element draws and of what catches pointers. It takes its rectangle
// from a UiElement on the same object (or fills its parent's rect when there is none).
// raycastTarget: the EventSystem hits it (also when fully transparent).
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Screen rectangle (bottom-left origin) used for pointer hits.
    Rect ScreenRect() const;
    // Appends the graphic to the frame's draw list; the base draws nothing.
    virtual void Draw(UiDrawContext& ctx);

    void Describe(nlohmann::json& fields) const override;
};

}  // namespace engine
