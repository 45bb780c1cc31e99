#pragma once

#include <vector>

#include "game/shared/frame/hovered_slot.h"

namespace minigames::mg07 {

class BeeController;
class FlowerController;

// The single-finger drag of the bee. While the bee is dragged it tracks the flower under it (the
// last flower whose drop area holds the bee's position) and lets that flower swell a little; the
// grab closes the bubble and brings the bee to the front, the release hands the flower under it
// (or none, -1) to the manager.
class BeeTouchController : public shared::frame::SlotHoverItemController<BeeTouchController> {
  public:
    static constexpr int kDragOrder = 15;

    BeeController* beeController = nullptr;
    std::vector<FlowerController*> flowerControllers;  // filled from the manager on first need
    engine::Camera* cameraMain = nullptr;

    // Updates `insideSlotId` from the bee's position and the hover growth of the flowers.
    void CheckForShapes();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnPickedUp() override;
    void OnDragMoved() override;
    void OnReleased() override;
    float DragZ(float) const override { return 0.0f; }
};

}  // namespace minigames::mg07
