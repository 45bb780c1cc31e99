#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "game/shared/frame/single_touch_item_controller.h"

namespace minigames::shared::frame {

// The swell of the slot a single-touch item is dragged over (the bus's shape windows, the
// flowers). `insideSlotId` becomes the index of the last slot whose drop box holds the item's
// position `p` (-1 for none); when it changes, every slot's swelling part (`GrowPart()`) goes back
// to its size and the slot now under the item grows to `hoverScale`, and the slot left shrinks
// back (each over `seconds`, ease-out-sine). `dropBox(slot)` gives the slot's box, or none (such a
// slot is never under the item); null slots are passed over.
template <typename Slot, typename DropBox>
void TrackHoveredSlot(const std::vector<Slot*>& slots, engine::Vec3 p, DropBox dropBox, float hoverScale,
                      float seconds, int& insideSlotId, int& previousInsideSlotId) {
    insideSlotId = -1;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        if (!slots[k]) continue;
        const std::optional<engine::Bounds> box = dropBox(*slots[k]);
        if (!box) continue;
        const engine::Vec3 c = box->ClosestPoint({p.x, p.y, 0.0f});
        const float dx = c.x - p.x;
        const float dy = c.y - p.y;
        if (dx * dx + dy * dy < 9.99999944e-11f) insideSlotId = static_cast<int>(k);
    }
    if (insideSlotId == previousInsideSlotId) return;
    auto growTo = [seconds](Slot* slot, float scale) {
        engine::SceneObject* part = slot ? slot->GrowPart() : nullptr;
        if (!part) return;
        engine::Tween::Kill(part);
        engine::Tween::Scale(part, {scale, scale, 1.0f}, seconds).SetEase(engine::Ease::OutSine);
    };
    if (insideSlotId >= 0) {
        for (Slot* slot : slots) growTo(slot, 1.0f);
        growTo(slots[static_cast<std::size_t>(insideSlotId)], hoverScale);
    }
    if (previousInsideSlotId >= 0 && previousInsideSlotId < static_cast<int>(slots.size()))
        growTo(slots[static_cast<std::size_t>(previousInsideSlotId)], 1.0f);
    previousInsideSlotId = insideSlotId;
}

// The single-touch item dragged over slots that swell under it (the bus's shape pictures, the bee):
// the slot under it, as TrackHoveredSlot keeps it, is forgotten whenever the item is switched on or
// off; the slot grows 2 % in 0.1 s.
template <typename Derived>
class SlotHoverItemController : public SingleTouchItemController<Derived> {
  public:
    static constexpr float kHoverScale = 1.02f;
    static constexpr float kHoverTime = 0.1f;

    int previousInsideSlotId = -1;
    int insideSlotId = -1;

  protected:
    void OnEnable() override { ForgetHoveredSlot(); }
    void OnDisable() override {
        SingleTouchItemController<Derived>::OnDisable();
        ForgetHoveredSlot();
    }
    // TrackHoveredSlot with the item's position.
    template <typename Slot, typename DropBox>
    void TrackSlotUnderItem(const std::vector<Slot*>& slots, DropBox dropBox) {
        TrackHoveredSlot(slots, this->Object().transform.Position(), dropBox, kHoverScale, kHoverTime,
                         insideSlotId, previousInsideSlotId);
    }

  private:
    void ForgetHoveredSlot() {
        previousInsideSlotId = -1;
        insideSlotId = -1;
    }
};

}  // namespace minigames::shared::frame
