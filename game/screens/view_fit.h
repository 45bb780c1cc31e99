#pragma once

#include "engine/core/object.h"

// Small helpers that keep winning-screen pieces where the camera looks, whatever the screen's shape.

// Places its object at a point of the main camera's view: `anchor` from (-1, -1) (bottom left) to
// (1, 1) (top right), then `offset` world units further. Follows the camera every frame.
class ViewAnchor : public engine::Component {
  public:
    engine::Vec2 anchor;
    engine::Vec2 offset;

    void Apply();

  protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};

// Centres its object on the main camera's view and stretches it to cover the view, `spriteSize`
// being the size of its picture at scale 1 (world units) and `margin` the share added around.
class ViewFill : public engine::Component {
  public:
    engine::Vec2 spriteSize{1.0f, 1.0f};
    float margin = 0.05f;

    void Apply();

  protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};
