/*
 * Gives a topping its colour picture and tint, and keeps a resting draw order that temporary
 * raises start from and return to. Changes to the sprite are skipped when there is no renderer,
 * though SetType still records the id.
 */
#include "game/minigames/mg08/topping_controller.h"

#include "engine/core/describe.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace minigames::mg08 {

void ToppingController::Awake() {
    if (!spriteRenderer) spriteRenderer = Object().GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) defaultSortingOrder = spriteRenderer->sortingOrder;
}

void ToppingController::SetType(int id) {
    typeId_ = id;
    if (!spriteRenderer) return;
    // The empty check keeps the clamp's upper bound from being -1. With four pictures, id 6 shows
    // entry 3 while typeId_ stays 6.
    if (!toppingTypeSprites.empty()) {
        int i = std::clamp(id, 0, static_cast<int>(toppingTypeSprites.size()) - 1);
        spriteRenderer->sprite = toppingTypeSprites[static_cast<std::size_t>(i)];
    }
    if (!toppingTypeColors.empty()) {
        int i = std::clamp(id, 0, static_cast<int>(toppingTypeColors.size()) - 1);
        spriteRenderer->color = toppingTypeColors[static_cast<std::size_t>(i)];
    }
}

void ToppingController::IncrementSortingOrder(int increment) {
    if (!spriteRenderer) return;
    spriteRenderer->sortingOrder += increment;
    defaultSortingOrder = spriteRenderer->sortingOrder;
}

void ToppingController::ToFront(bool b) {
    if (!spriteRenderer) return;
    // Counted from the resting order, not the current one, so repeated calls do not add up: a rest
    // of 5 gives 15 each time.
    spriteRenderer->sortingOrder = b ? defaultSortingOrder + kFrontIncrement : defaultSortingOrder;
}

void ToppingController::EnableMask(bool b) {
    if (!spriteRenderer) return;
    spriteRenderer->maskInteraction =
        b ? engine::MaskInteraction::VisibleOutsideMask : engine::MaskInteraction::None;
}

void ToppingController::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, typeId_, defaultSortingOrder);
}

}  // namespace minigames::mg08
