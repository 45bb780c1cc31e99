/*
 * Passes the drag steps of a patch on to the game manager, which decides what they mean, and keeps
 * the state the manager reads back: whether the patch fits, where its home is and its normal
 * drawing order.
 */
#include "game/minigames/mg10/patch_component.h"

#include <nlohmann/json.hpp>

#include "game/minigames/mg10/game_manager.h"

namespace minigames::mg10 {

void PatchComponent::Awake() {
    DefaultSortingOrder = SortingOrder();
}

void PatchComponent::BeganDrag(GameManager& gm) {
    gm.PatchToFront(this);
}

void PatchComponent::Dragged(GameManager& gm) {
    gm.ValidatePatchPositionOnMove(this);
}

void PatchComponent::EndedDrag(GameManager& gm) {
    gm.ValidatePatchPositionOnMoveEnd(this);
}

void PatchComponent::SetPatch(const engine::Sprite* sprite, bool isCorrect) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
    IsCorrect = isCorrect;
}

void PatchComponent::SetVisible(bool visible) {
    // Just the child with the picture is switched off; the patch's own object and this component
    // stay active.
    if (root) root->SetActive(visible);
}

void PatchComponent::SaveCurrentPositionAsStartPosition() {
    const engine::Vec3 p = GetTransform().Position();
    // The depth is left out, since the return trip keeps the depth the patch has at that time.
    StartPosition = {p.x, p.y};
    isFocus = false;
}

void PatchComponent::Describe(nlohmann::json& fields) const {
    fields["isCorrect"] = IsCorrect;
    fields["isTouchable"] = IsTouchable;
    fields["isFocus"] = isFocus;
    fields["startPosition"] = {StartPosition.x, StartPosition.y};
}

}  // namespace minigames::mg10
