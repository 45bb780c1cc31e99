/*
 * Deals the round's shapes to the bus's slots and clears the slots again between rounds.
 */
#include "game/minigames/mg05/bus_controller.h"

#include "game/minigames/mg05/shape_slot_controller.h"
#include "game/minigames/mg05/sort_item_controller.h"

namespace minigames::mg05 {

void BusController::SetSlots(const std::vector<SortItemController*>& shapesList) {
    std::vector<int> order;
    order.reserve(shapesList.size());
    for (std::size_t i = 0; i < shapesList.size(); ++i) order.push_back(static_cast<int>(i));
    engine::Runtime::Current().Rng().StableOrderByKey(order);
    // For three items the order may be 2, 0, 1, so the first slot gets shape 2. A null slot uses
    // up its number, and slots beyond the item count keep their shape.
    for (std::size_t i = 0; i < shapeSlotControllers.size() && i < order.size(); ++i)
        if (ShapeSlotController* slot = shapeSlotControllers[i])
            slot->SetShape(static_cast<ShapeType>(order[i]));
}

void BusController::ResetSlots() {
    for (ShapeSlotController* slot : shapeSlotControllers)
        if (slot) slot->ResetSlot();
}

}  // namespace minigames::mg05
