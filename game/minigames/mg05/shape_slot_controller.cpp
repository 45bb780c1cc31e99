/*
 * Keeps the shape a bus window wants together with the outline that shows it, and empties the
 * window again. A placed picture is a child of spriteTransform, so the child count tells whether
 * the slot is filled.
 */
#include "game/minigames/mg05/shape_slot_controller.h"

#include <nlohmann/json.hpp>

namespace minigames::mg05 {

engine::SceneObject* ShapeSlotController::GrowPart() const {
    return Object().ChildCount() > 0 ? Object().Child(0) : nullptr;
}

void ShapeSlotController::SetShape(ShapeType shapeType) {
    SlotShape = shapeType;
    if (!spriteRenderer) return;
    if (const auto* sprite = ForShape(shapeType, circleSprite, squareSprite, triangleSprite))
        spriteRenderer->sprite = *sprite;
}

void ShapeSlotController::ResetSlot() {
    if (!spriteTransform || spriteTransform->ChildCount() == 0) return;
    engine::Runtime::Current().Destroy(spriteTransform->Child(0));
    if (!spriteRenderer) return;
    engine::Color c = spriteRenderer->color;
    // Adding 1 lifts a dimmed channel to at least 1: an alpha of 0 becomes 1.
    spriteRenderer->color = {c.r + 1.0f, c.g + 1.0f, c.b + 1.0f, c.a + 1.0f};
}

void ShapeSlotController::Describe(nlohmann::json& fields) const {
    fields["slotShape"] = static_cast<int>(SlotShape);
    fields["filled"] = spriteTransform && spriteTransform->ChildCount() > 0;
}

}  // namespace minigames::mg05
