/*
 * Turns finger drags into movement of the friend and passes each stage to the GameManager, if
 * there is one. A drag counts only between an accepted begin and its end: isFocus gates the move
 * and end handlers, and both enabling and disabling clear it.
 */
#include "game/minigames/mg13/sort_item_touch_component.h"

#include "game/minigames/mg13/game_manager.h"

namespace minigames::mg13 {

void SortItemTouchComponent::OnEnable() {
    isFocus = false;
    if (collider) collider->SetEnabled(true);
}

void SortItemTouchComponent::OnDisable() {
    isFocus = false;
    // The collider may be destroyed before this component during teardown, hence the Alive check.
    if (collider && collider->Alive()) collider->SetEnabled(false);
}

void SortItemTouchComponent::OnBeginDrag(engine::Vec3 point) {
    if (!Enabled()) return;
    engine::Vec3 p = GetTransform().Position();
    touchOffset = {p.x - point.x, p.y - point.y, 0.0f};
    isFocus = true;
    if (GameManager* gm = GameManager::Instance()) gm->HandleOnBeginTouch(this);
}

void SortItemTouchComponent::OnDrag(engine::Vec3 point) {
    if (!Enabled() || !isFocus) return;
    engine::Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({point.x + touchOffset.x, point.y + touchOffset.y, p.z});
    if (GameManager* gm = GameManager::Instance()) gm->HandleOnMoveTouch(this);
}

void SortItemTouchComponent::OnEndDrag(engine::Vec3) {
    if (!Enabled() || !isFocus) return;
    isFocus = false;
    if (GameManager* gm = GameManager::Instance()) gm->HandleOnEndTouch(this);
}

}  // namespace minigames::mg13
