#pragma once

#include "game/shared/frame/single_touch_item_controller.h"

namespace minigames::mg08 {

// The single-finger drag of a scoop. Unlike most items a scoop is grabbed at touch-down; it is
// drawn in front at z -2 while dragged, and a release anywhere drops it off the screen, after
// which it rises again out of the dispenser (it records no start position).
class ToppingTouchController : public shared::frame::SingleTouchItemController<ToppingTouchController> {
  public:
    static constexpr float kDragZ = -2.0f;

  protected:
    void Update() override;
    void OnPickedUp() override;
    void OnDragMoved() override;
    void OnReleased() override;
    float DragZ(float) const override { return kDragZ; }
};

}  // namespace minigames::mg08
