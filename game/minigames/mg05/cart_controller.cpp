/*
 * Keeps the cart's shape value and the picture in its box in step, looking the picture object up
 * on waking and again in SetShape if none was found.
 */
#include "game/minigames/mg05/cart_controller.h"

#include <algorithm>

namespace minigames::mg05 {

void CartController::Awake() {
    FindShape();
}

void CartController::FindShape() {
    engine::SceneObject* box = Object().FindChild("box");
    if (box && box->ChildCount() > 0) shape_object_ = engine::Ref<engine::SceneObject>(box->Child(0));
}

// The value is stored before the renderer is looked for, so Shape() is right even on a cart
// without a picture.
void CartController::SetShape(int shapeId) {
    shape_ = static_cast<ShapeType>(std::clamp(shapeId, 0, kShapeCount - 1));
    if (!shape_object_) FindShape();
    engine::SceneObject* shape = shape_object_.Get();
    auto* renderer = shape ? shape->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    if (const auto* sprite = ForShape(shape_, CircleSprite, SquareSprite, TriangleSprite))
        renderer->sprite = *sprite;
    renderer->color = renderer->color.WithAlpha(1.0f);
}

}  // namespace minigames::mg05
