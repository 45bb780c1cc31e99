/*
 * Reports a holder's id and the name of the piece paired with it, or a JSON null when it is empty.
 */
#include "game/minigames/mg11/puzzle_piece_holder_component.h"

#include <nlohmann/json.hpp>

#include "game/minigames/mg11/puzzle_piece_component.h"

namespace minigames::mg11 {

void PuzzlePieceHolderComponent::Describe(nlohmann::json& fields) const {
    fields["positionId"] = positionId;
    fields["piece"] = child_ ? nlohmann::json(child_->Object().Name()) : nlohmann::json(nullptr);
}

}  // namespace minigames::mg11
