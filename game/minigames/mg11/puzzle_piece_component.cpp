/*
 * Holds a piece's side of the pairing and its drawing order; the board and the manager change
 * both.
 */
#include "game/minigames/mg11/puzzle_piece_component.h"

#include <nlohmann/json.hpp>

#include "game/minigames/mg11/puzzle_piece_holder_component.h"

namespace minigames::mg11 {

void PuzzlePieceComponent::Awake() {
    // Kept as the level to which PuzzlePieceToFront lets the piece sink back.
    if (spriteRenderer) defaultSortingOrder_ = spriteRenderer->sortingOrder;
}

void PuzzlePieceComponent::SetPiece(const engine::Sprite* sprite, int correctId) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
    correctPositionId_ = correctId;
}

bool PuzzlePieceComponent::InCorrectHolder() const {
    return parentHolder_ && parentHolder_->PositionId() == correctPositionId_;
}

void PuzzlePieceComponent::Describe(nlohmann::json& fields) const {
    fields["correctPositionId"] = correctPositionId_;
    // -1 stands for no holder, since real position ids start at 0.
    fields["holder"] = parentHolder_ ? parentHolder_->PositionId() : -1;
    fields["sortingOrder"] = SortingOrder();
}

}  // namespace minigames::mg11
