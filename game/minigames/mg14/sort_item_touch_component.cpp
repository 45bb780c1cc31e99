/*
 * Moves a copy with the finger and passes the begin, move and end of a drag to the GameManager, if
 * there is one. isFocus links the three: moves and ends count only after a begin, and enabling
 * clears it.
 */
#include "game/minigames/mg14/sort_item_touch_component.h"

#include "game/minigames/mg14/game_manager.h"

namespace minigames::mg14 {

void SortItemTouchComponent::OnEnable() {
    isFocus = false;
    if (colliderComponent) colliderComponent->SetEnabled(true);
}

// The collider may already be destroyed when this runs during teardown, hence the Alive check.
void SortItemTouchComponent::OnDisable() {
    if (colliderComponent && colliderComponent->Alive()) colliderComponent->SetEnabled(false);
}

void SortItemTouchComponent::OnBeginDrag(engine::Vec3 point) {
    if (!Enabled()) return;
    engine::Vec3 p = GetTransform().Position();
    // With the copy at x = 2 and the finger at 1.5 the offset is 0.5, so a finger at 3 puts the
    // copy at 3.5 without a jump.
    touchOffset = {p.x - point.x, p.y - point.y, p.z - point.z};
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

}  // namespace minigames::mg14
