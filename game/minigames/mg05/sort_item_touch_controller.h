#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "game/shared/frame/hovered_slot.h"

namespace minigames::mg05 {

class ShapeSlotController;
class SortItemController;

// The single-finger drag of one shape picture. The start is where the picture was grabbed; while
// any picture is dragged each enabled picture tracks which bus slot holds its position and swells
// that slot. The dragged picture is drawn at order 15 and at z 0.
class SortItemTouchController : public shared::frame::SlotHoverItemController<SortItemTouchController> {
  public:
    static constexpr int kDraggedOrder = 15;

    SortItemController* sortItemController = nullptr;
    std::vector<ShapeSlotController*> shapeSlotControllers;
    engine::Camera* cameraMain = nullptr;

    // The hover test for this picture's own position (see the class comment).
    void CheckForShapes(engine::Vec3 touchPosition);

  protected:
    void Awake() override;
    void Update() override;
    void OnPickedUp() override;
    void OnDragMoved() override;
    void OnReleased() override;
    float DragZ(float) const override { return 0.0f; }
};

}  // namespace minigames::mg05
