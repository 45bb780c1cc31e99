#pragma once

#include "game/shared/frame/single_touch_item_controller.h"

namespace minigames::mg08 {

// The single-finger drag of the finished cupcake: picked up on the first move over it, drawn in
// front at z -2; over the customer, or released anywhere, it goes to the customer's mouth.
class CupcakeTouchController : public shared::frame::SingleTouchItemController<CupcakeTouchController> {
  public:
    static constexpr float kDragZ = -2.0f;

  protected:
    void OnPickedUp() override;
    void OnDragMoved() override;
    void OnReleased() override;
    float DragZ(float) const override { return kDragZ; }
};

}  // namespace minigames::mg08
