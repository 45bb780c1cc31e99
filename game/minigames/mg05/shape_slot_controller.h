#pragma once

#include "engine/core/object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/mg05/shape_type.h"

namespace minigames::mg05 {

// One window of the bus: its drop area, the outline of the shape it wants, and where a placed
// picture sits. Its first child is the part that swells while a picture hovers over it.
class ShapeSlotController : public engine::Component {
  public:
    engine::SpriteRenderer* slotSpriteRenderer = nullptr;
    const engine::Sprite* circleSprite = nullptr;
    const engine::Sprite* squareSprite = nullptr;
    const engine::Sprite* triangleSprite = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SceneObject* spriteTransform = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    ShapeType SlotShape = ShapeType::Circle;

    engine::Color SlotColor() const {
        return spriteRenderer ? spriteRenderer->color : engine::Color::White();
    }
    void SetSlotColor(engine::Color c) {
        if (spriteRenderer) spriteRenderer->color = c;
    }
    engine::SceneObject* SpriteTransform() const { return spriteTransform; }
    engine::BoxCollider2D* BoxCollider() const { return boxCollider; }
    // The part that swells (the first child), or none.
    engine::SceneObject* GrowPart() const;

    void SetShape(ShapeType shapeType);
    // Removes a placed picture and brightens the outline; an empty slot is left alone.
    void ResetSlot();

    void Describe(nlohmann::json& fields) const override;
};

}  // namespace minigames::mg05
