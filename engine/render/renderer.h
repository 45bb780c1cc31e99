#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// What a renderer needs to put itself into the frame's draw list.
struct DrawContext {
    DrawList* list = nullptr;
    Affine2D worldToTarget;  // world x, y to target pixels (y down)
    int targetWidth = 0;
    int targetHeight = 0;
    ClipMode clip = ClipMode::None;
    Rect clipRect;  // target pixels, when clip != None
};

// Base of everything drawn in world space. Drawn by sorting order, then by depth along the
// camera's sort axis (larger z first, so smaller z is on top), then by creation order.
class Renderer : public Component {
  public:
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;

    // World-space box of what is drawn; valid also while the object is inactive.
    virtual Bounds GetBounds() const = 0;
    virtual void Draw(DrawContext& ctx) const = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
