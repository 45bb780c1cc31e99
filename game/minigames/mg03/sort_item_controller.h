#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::mg03 {

// Item kinds, in the order of a colour's pictures.
enum ItemKind : int { kBag = 0, kGlasses = 1, kHat = 2, kScooter = 3 };
inline constexpr int kItemKindCount = 4;

// The pictures of one colour: one per item kind, and the tint that gives them the colour (the
// pictures are grey so that one set serves every colour).
struct ColorItems {
    std::vector<const engine::Sprite*> itemTypes;
    engine::Color tint = engine::Color::White();
};

// An accessory waiting beside the snails: which colour and kind it is, and its picture.
class SortItemController : public engine::Component {
  public:
    static constexpr float kFrontZ = -10.0f;

    std::vector<ColorItems> itemsColors;
    engine::SpriteRenderer* itemSpriteRenderer = nullptr;
    int defaultZ = 0;

    int ColorId() const { return colorId_; }
    int ItemId() const { return itemId_; }

    // Colour and kind, each clamped to its range; shows the matching picture.
    void SetColor(int color, int type);
    // true: remembers the local z and comes to the front (z -10); false: goes back to that z.
    void ToFront(bool b);

    void Describe(nlohmann::json& fields) const override;

  private:
    int colorId_ = 0;
    int itemId_ = 0;
};

}  // namespace minigames::mg03
