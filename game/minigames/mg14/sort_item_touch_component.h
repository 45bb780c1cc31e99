#pragma once

#include "game/shared/touch/drag_to_target_touch.h"

namespace minigames::mg14 {

class GameManager;
class SortItemComponent;

// The copy's multi-touch component: follows its finger with the grab offset and reports to the
// manager; while disabled it ignores drags and its collider cannot be hit.
class SortItemTouchComponent
    : public shared::touch_manager::SortItemTouch<SortItemTouchComponent, GameManager, SortItemComponent> {};

}  // namespace minigames::mg14
