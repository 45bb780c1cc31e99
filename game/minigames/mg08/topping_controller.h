#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::mg08 {

// One topping: a scoop waiting in the dispenser, or one stacked on a cupcake. Its colour id (0..3)
// picks the picture and the tint (our scoop picture is white, tinted per colour).
class ToppingController : public engine::Component {
  public:
    static constexpr int kFrontIncrement = 10;

    std::vector<const engine::Sprite*> toppingTypeSprites;
    std::vector<engine::Color> toppingTypeColors;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    int defaultSortingOrder = 0;

    int TypeId() const { return typeId_; }
    void SetTypeId(int id) { typeId_ = id; }

    // Picture and tint of the colour (ids beyond the list are clamped to it).
    void SetType(int id);
    // Raises the sprite's sorting order; the result becomes the order at rest.
    void IncrementSortingOrder(int increment);
    // true: drawn 10 orders higher; false: back to the order at rest.
    void ToFront(bool b);
    // true: shows only outside sprite masks (hidden inside the dispenser); false: ignores masks.
    void EnableMask(bool b);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;

  private:
    int typeId_ = 0;
};

}  // namespace minigames::mg08
