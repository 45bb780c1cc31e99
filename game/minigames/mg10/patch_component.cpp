#include "game/minigames/mg10/patch_component.h"

#include <nlohmann/json.hpp>

#include "game/minigames/mg10/game_manager.h"

namespace minigames::mg10 {

void PatchComponent::Awake() {
    DefaultSortingOrder = SortingOrder();
}

void PatchComponent::OnBeginDrag(engine::Vec3 p) {
    if (!IsTouchable) return;
    touchOffset = GetTransform().Position() - p;
    isFocus = true;
    if (GameManager* gm = GameManager::Instance()) gm->PatchToFront(this);
}

void PatchComponent::OnDrag(engine::Vec3 p) {
    if (!IsTouchable || !isFocus) return;
    GetTransform().SetPosition(p + touchOffset);
    if (GameManager* gm = GameManager::Instance()) gm->ValidatePatchPositionOnMove(this);
}

void PatchComponent::OnEndDrag(engine::Vec3) {
    if (!IsTouchable || !isFocus) return;
    isFocus = false;
    if (GameManager* gm = GameManager::Instance()) gm->ValidatePatchPositionOnMoveEnd(this);
}

void PatchComponent::SetPatch(const engine::Sprite* sprite, bool isCorrect) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
    IsCorrect = isCorrect;
}

void PatchComponent::SetVisible(bool visible) {
    if (root) root->SetActive(visible);
}

void PatchComponent::SaveCurrentPositionAsStartPosition() {
    const engine::Vec3 p = GetTransform().Position();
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
