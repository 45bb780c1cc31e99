#pragma once

#include "engine/core/object.h"

namespace minigames::mg11 {

class PuzzlePieceComponent;

// One of the board's four fixed places. Holder i carries position id i; it knows the piece that
// sits in it now (the piece knows its holder too: the two sides always change together).
class PuzzlePieceHolderComponent : public engine::Component {
  public:
    int positionId = 0;

    int PositionId() const { return positionId; }
    PuzzlePieceComponent* PuzzlePieceChildComponent() const { return child_; }
    void SetPuzzlePieceChildComponent(PuzzlePieceComponent* piece) { child_ = piece; }

    void Describe(nlohmann::json& fields) const override;

  private:
    PuzzlePieceComponent* child_ = nullptr;
};

}  // namespace minigames::mg11
