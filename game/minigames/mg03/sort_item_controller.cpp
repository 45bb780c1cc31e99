/*
 * Stores an accessory's colour and kind, picks the matching picture, and moves the item in depth
 * while it is handled.
 */
#include "game/minigames/mg03/sort_item_controller.h"

#include "engine/core/describe.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace minigames::mg03 {

void SortItemController::SetColor(int color, int type) {
    colorId_ = std::clamp(color, 0, 4);
    itemId_ = std::clamp(type, 0, kItemKindCount - 1);
    // The ids are already stored here, so they hold even when no picture can be shown.
    if (!itemSpriteRenderer || colorId_ >= static_cast<int>(itemsColors.size())) return;
    const ColorItems& c = itemsColors[static_cast<std::size_t>(colorId_)];
    if (itemId_ < static_cast<int>(c.itemTypes.size()))
        itemSpriteRenderer->sprite = c.itemTypes[static_cast<std::size_t>(itemId_)];
    itemSpriteRenderer->color = c.tint;
}

// Calls should alternate: a second true in a row would remember kFrontZ as the resting depth.
// Whole-number depths such as -2 come back exactly.
void SortItemController::ToFront(bool b) {
    engine::Vec3 p = Object().transform.LocalPosition();
    if (b) {
        defaultZ = static_cast<int>(p.z);
        p.z = kFrontZ;
    } else {
        p.z = static_cast<float>(defaultZ);
    }
    Object().transform.SetLocalPosition(p);
}

void SortItemController::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, colorId_, itemId_);
}

}  // namespace minigames::mg03
