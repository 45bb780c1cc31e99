#pragma once

#include "game/shared/frame/single_touch_item_controller.h"

namespace minigames::mg03 {

// The single-finger drag of one accessory. The start position is where the item popped up,
// recorded before its first frame; a pick-up brings the item to the front and stops the hint.
class SortItemTouchController : public shared::frame::SingleTouchItemController<SortItemTouchController> {
  protected:
    void Start() override;
    void OnPickedUp() override;
    void OnDragMoved() override;
    void OnReleased() override;
};

}  // namespace minigames::mg03
