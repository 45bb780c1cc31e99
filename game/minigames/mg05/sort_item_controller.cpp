/*
 * Holds which shape a draggable picture stands for and how it is drawn; SetItemShape settles the
 * shape and a random sprite for it in one go.
 */
#include "game/minigames/mg05/sort_item_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace minigames::mg05 {

engine::Bounds SortItemController::Bounds() const {
    if (!spriteRenderer) return {GetTransform().Position(), {}};
    return spriteRenderer->GetBounds();
}

void SortItemController::SetItemShape(ShapeType shapeType) {
    const std::vector<const engine::Sprite*>* sprites =
        ForShape(shapeType, sortItemSpritesData.CircleSprites, sortItemSpritesData.SquareSprites,
                 sortItemSpritesData.TriangleSprites);
    if (!sprites) {
        engine::Log::Warning("Warning: Shape type set in SortItemController is not defined in enum");
        engine::Log::Warning("Warning: Defaulting to circle");
        // Replacing the value keeps Shape() inside the enum: a 3, say, is stored as Circle and
        // gets a circle picture.
        shapeType = ShapeType::Circle;
        sprites = &sortItemSpritesData.CircleSprites;
    }
    // Stored before the early return, so the shape is set even with no renderer or an empty list;
    // the sprite then stays as it was.
    shape_ = shapeType;
    if (!spriteRenderer || sprites->empty()) return;
    const int i = engine::Runtime::Current().Rng().Range(0, static_cast<int>(sprites->size()));
    spriteRenderer->sprite = (*sprites)[static_cast<std::size_t>(i)];
}

void SortItemController::SetSortingOrder(int id) {
    if (spriteRenderer) spriteRenderer->sortingOrder = id;
}

void SortItemController::Describe(nlohmann::json& fields) const {
    fields["shape"] = static_cast<int>(shape_);
    if (spriteRenderer) fields["sortingOrder"] = spriteRenderer->sortingOrder;
}

}  // namespace minigames::mg05
