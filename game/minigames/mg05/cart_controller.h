#pragma once

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/mg05/shape_type.h"

namespace minigames::mg05 {

// A decorative cart by the road whose box shows one shape. The picture is drawn by the first
// child of the cart's child "box".
class CartController : public engine::Component {
  public:
    const engine::Sprite* CircleSprite = nullptr;
    const engine::Sprite* SquareSprite = nullptr;
    const engine::Sprite* TriangleSprite = nullptr;

    ShapeType Shape() const { return shape_; }
    void SetShapeType(ShapeType s) { shape_ = s; }
    engine::SceneObject* ShapeObject() const { return shape_object_.Get(); }

    // Below 0 gives a circle, above 2 a triangle; shows the shape's picture fully opaque.
    void SetShape(int shapeId);

  protected:
    void Awake() override;

  private:
    void FindShape();

    ShapeType shape_ = ShapeType::Circle;
    engine::Ref<engine::SceneObject> shape_object_;
};

}  // namespace minigames::mg05
