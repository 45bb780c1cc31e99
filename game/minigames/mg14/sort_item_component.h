#pragma once

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/mg14/outfit_configuration.h"

namespace minigames::mg14 {

class AnimalComponent;
class SortItemTouchComponent;

// One draggable copy of the piece on offer: which piece, which size, and the animal of its size.
class SortItemComponent : public engine::Component {
  public:
    SortItemTouchComponent* sortItemTouchComponent = nullptr;
    engine::SpriteRenderer* sortItemSpriteRenderer = nullptr;
    engine::SceneObject* root = nullptr;  // scaled for the size
    engine::Vec2 smallItemScale{0.8f, 0.8f};

    OutfitSize outfitSize = OutfitSize::Large;
    OutfitPiece OutfitPieceData;
    AnimalComponent* MatchingAnimalComponent = nullptr;
    int DefaultSortingOrder = 0;
    engine::Vec2 StartPosition;

    int SortingOrder() const { return sortItemSpriteRenderer ? sortItemSpriteRenderer->sortingOrder : 0; }
    void SetSortingOrder(int order) {
        if (sortItemSpriteRenderer) sortItemSpriteRenderer->sortingOrder = order;
    }

    // Shows the piece's picture at the size: full for Large, `smallItemScale` for Small.
    void SetSortItem(const OutfitPiece& outfitPieceData, OutfitSize size);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override {
        DefaultSortingOrder = SortingOrder();
        OutfitPieceData.SpineSkinName.reserve(32);  // every piece's name fits: a new piece allocates nothing
    }
};

}  // namespace minigames::mg14
