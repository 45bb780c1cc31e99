#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/app/time_trigger.h"
#include "game/minigames/mg04/clothing_type.h"

namespace minigames::mg04 {

class ClothespinController;

// The pictures of one colour: one per ClothingType value, and the tint that gives them the colour
// (the pictures are grey so that one set serves every colour).
struct BinItemColorData {
    std::vector<const engine::Sprite*> ItemTypes;
    engine::Color tint = engine::Color::White();
};

// A piece of clothing waiting on the line: its colour, its kind and its clothespins.
class BinItemController : public engine::Component {
  public:
    static constexpr int kLiftOrders = 2;
    static constexpr float kPutBackClickDelay = 0.02f;

    std::vector<BinItemColorData> binItemColorData;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    std::vector<ClothespinController*> clothespinsControllers;
    TimeTrigger placedBackOnDelayTimeTrigger;

    ClothingType CurrentClothingType() const { return type_; }
    int ColorId() const { return colorId_; }
    int SpritesDefaultSortingOrder() const { return defaultOrder_; }
    int PinCount() const;

    // Clamps the colour, picks a kind at random, shows its picture and places its pins.
    void SetItem(int colorId);
    // Shows the kind's pins at their places (and turns the picture); hides the other pins.
    void AddClothespin(ClothingType clothingType);
    // With `animate` each pin plays its show or hide timeline; without, the pins of the kind are
    // simply switched on (show) or off.
    void ShowClothespins(bool show, bool animate);
    // Lifted: drawn 2 orders higher, pins off. Put back: its order again, pins on, and a click
    // 0.02 s later.
    void ToFront(bool toFront);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void Update() override { placedBackOnDelayTimeTrigger.Update(); }

  private:
    ClothingType type_ = ClothingType::Tshirt;
    int colorId_ = 0;
    int defaultOrder_ = 0;
    engine::SceneObject* front_ = nullptr;
};

}  // namespace minigames::mg04
