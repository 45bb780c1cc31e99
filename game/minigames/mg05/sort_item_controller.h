#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/mg05/shape_type.h"

namespace minigames::mg05 {

class SortItemTouchController;

// The pictures that may stand for each shape (a cookie for a circle, a waffle for a square ...).
struct SortItemSpritesData {
    std::vector<const engine::Sprite*> CircleSprites;
    std::vector<const engine::Sprite*> SquareSprites;
    std::vector<const engine::Sprite*> TriangleSprites;
};

// One picture waiting beside the road: which shape it is and how it is drawn.
class SortItemController : public engine::Component {
  public:
    SortItemSpritesData sortItemSpritesData;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    SortItemTouchController* sortItemTouchController = nullptr;

    ShapeType Shape() const { return shape_; }
    SortItemTouchController* TouchController() const { return sortItemTouchController; }
    // The picture's world bounds.
    engine::Bounds Bounds() const;

    // Stores the shape and shows a random picture of it; a value outside the three shapes is
    // logged and taken as a circle.
    void SetItemShape(ShapeType shapeType);
    void SetSortingOrder(int id);

    void Describe(nlohmann::json& fields) const override;

  private:
    ShapeType shape_ = ShapeType::Circle;
};

}  // namespace minigames::mg05
