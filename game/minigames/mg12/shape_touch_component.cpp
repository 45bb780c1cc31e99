/*
 * Lets a finger carry one picture and passes each accepted begin, move and end on to the manager,
 * after the picture's own state is updated.
 */
#include "game/minigames/mg12/shape_touch_component.h"

#include "game/minigames/mg12/game_manager.h"

namespace minigames::mg12 {

void ShapeTouchComponent::OnBeginDrag(engine::Vec3 p) {
    if (!Enabled()) return;
    // The offset keeps the grabbed spot under the finger: picture at x 3, finger at x 2, offset 1;
    // a finger at x 5 then puts the picture at x 6.
    touchOffset = GetTransform().Position() - p;
    isFocus = true;
    if (GameManager* gm = GameManager::Instance()) gm->HandleOnBeginTouch(this);
}

void ShapeTouchComponent::OnDrag(engine::Vec3 p) {
    if (!Enabled() || !isFocus) return;
    GetTransform().SetPosition(p + touchOffset);
    if (GameManager* gm = GameManager::Instance()) gm->HandleOnMoveTouch(this);
}

void ShapeTouchComponent::OnEndDrag(engine::Vec3) {
    if (!Enabled() || !isFocus) return;
    isFocus = false;
    if (GameManager* gm = GameManager::Instance()) gm->HandleOnEndTouch(this);
}

}  // namespace minigames::mg12
