/*
 * Gives a piece of clothing its colour, a random kind and the pins that kind needs, then lifts it
 * or puts it back. SetItem leads to AddClothespin, and the kind chosen there decides how many pins
 * ShowClothespins may switch on. The click on putting back is delayed through a trigger that
 * advances in Update.
 */
#include "game/minigames/mg04/bin_item_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/audio/play_sound.h"
#include "game/minigames/mg04/clothespin_controller.h"

namespace minigames::mg04 {

// The resting order is read from the "front" object and later written to spriteRenderer. If
// "front" is missing it stays 0.
void BinItemController::Awake() {
    if (Object().ChildCount() > 0) front_ = Object().Child(0)->FindChild("front");
    if (front_)
        if (auto* r = front_->GetComponent<engine::SpriteRenderer>()) defaultOrder_ = r->sortingOrder;
}

int BinItemController::PinCount() const {
    return static_cast<int>(ClothespinDataDefinition::Of(type_).PositionAndRotationData.size());
}

void BinItemController::SetItem(int colorId) {
    const int count = static_cast<int>(binItemColorData.size());
    colorId_ = count > 0 ? std::clamp(colorId, 0, count - 1) : 0;
    // Without colour data the previous kind and pins are left as they are.
    if (count == 0) return;
    const BinItemColorData& data = binItemColorData[static_cast<std::size_t>(colorId_)];
    // Capped by the number of kinds, so the random index always converts to a real ClothingType.
    // With no pictures t is 0, the test below fails and the sprite is kept.
    const int types = std::min(static_cast<int>(data.ItemTypes.size()), kClothingTypeCount);
    const int t = types > 0 ? engine::Runtime::Current().Rng().Range(0, types) : 0;
    if (spriteRenderer && t < types) {
        spriteRenderer->sprite = data.ItemTypes[static_cast<std::size_t>(t)];
        spriteRenderer->color = data.tint;
    }
    type_ = static_cast<ClothingType>(t);
    AddClothespin(type_);
}

void BinItemController::AddClothespin(ClothingType clothingType) {
    const auto& places = ClothespinDataDefinition::Of(clothingType).PositionAndRotationData;
    for (std::size_t k = 0; k < clothespinsControllers.size(); ++k) {
        ClothespinController* pin = clothespinsControllers[k];
        if (!pin) continue;
        // Pins beyond the kind's places are hidden: three controllers and two places leave the
        // third one off.
        if (k >= places.size()) {
            pin->Object().SetActive(false);
            continue;
        }
        pin->Object().SetActive(true);
        engine::Vec3 p = pin->GetTransform().LocalPosition();
        pin->GetTransform().SetLocalPosition({places[k].x, places[k].y, p.z});
        // The angle turns the picture, not the pin, and each placed pin overwrites it, so the last
        // one's angle remains.
        if (spriteRenderer) spriteRenderer->GetTransform().SetRotation(places[k].angle);
    }
}

void BinItemController::ShowClothespins(bool show, bool animate) {
    const int pins = PinCount();
    for (std::size_t k = 0; k < clothespinsControllers.size(); ++k) {
        ClothespinController* pin = clothespinsControllers[k];
        if (!pin) continue;
        if (animate) {
            pin->ChangeAnimation(show);
            continue;
        }
        // Everything is switched off first, then only pins below the kind's count follow `show`,
        // so a surplus pin can't appear.
        pin->Object().SetActive(false);
        if (static_cast<int>(k) < pins) pin->Object().SetActive(show);
    }
}

void BinItemController::ToFront(bool toFront) {
    if (spriteRenderer) spriteRenderer->sortingOrder = toFront ? defaultOrder_ + kLiftOrders : defaultOrder_;
    ShowClothespins(!toFront, true);
    // Stopping first cancels a click still pending from the last put-back when the piece is lifted
    // again within 0.02 s.
    placedBackOnDelayTimeTrigger.Stop();
    if (!toFront) placedBackOnDelayTimeTrigger.Start(kPutBackClickDelay, [] { PlaySound("keypadClick"); });
}

void BinItemController::Describe(nlohmann::json& fields) const {
    fields["colorId"] = colorId_;
    fields["clothingType"] = static_cast<int>(type_);
}

}  // namespace minigames::mg04
