#pragma once

#include <vector>

#include "engine/core/object.h"

class SpineCatVehicleController;

namespace minigames::mg05 {

class ShapeSlotController;
class SortItemController;

// The bus the cat drives: its driver and its shape slots, in the scene's order.
class BusController : public engine::Component {
  public:
    SpineCatVehicleController* spineCatVehicleController = nullptr;
    std::vector<ShapeSlotController*> shapeSlotControllers;

    SpineCatVehicleController* SpineCatVehicle() const { return spineCatVehicleController; }
    const std::vector<ShapeSlotController*>& ShapeSlotControllers() const { return shapeSlotControllers; }

    // Gives the slots the shapes 0 .. n-1 (n = number of items) in a random order, independent of
    // the items' own order.
    void SetSlots(const std::vector<SortItemController*>& shapesList);
    // Empties every slot.
    void ResetSlots();
};

}  // namespace minigames::mg05
