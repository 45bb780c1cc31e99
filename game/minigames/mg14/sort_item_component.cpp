/*
 * Puts a piece and a size on a draggable copy and reports its state as JSON fields.
 */
#include "game/minigames/mg14/sort_item_component.h"

#include <nlohmann/json.hpp>

namespace minigames::mg14 {

void SortItemComponent::SetSortItem(const OutfitPiece& outfitPieceData, OutfitSize size) {
    if (sortItemSpriteRenderer) sortItemSpriteRenderer->sprite = outfitPieceData.TouchItemSprite;
    OutfitPieceData = outfitPieceData;
    outfitSize = size;
    // Without a root the picture and the data are still updated; only the scaling is left out.
    if (!root) return;
    // Undoes the scale of an earlier Small piece, since copies are reused.
    root->transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    if (size == OutfitSize::Small) root->transform.SetLocalScale({smallItemScale.x, smallItemScale.y, 1.0f});
}

void SortItemComponent::Describe(nlohmann::json& fields) const {
    fields["piece"] = OutfitPieceData.SpineSkinName;
    fields["outfitSize"] = outfitSize == OutfitSize::Large ? "Large" : "Small";
    fields["sortingOrder"] = SortingOrder();
}

}  // namespace minigames::mg14
