#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The arctic and savannah puzzles: drags each piece that can be picked up now onto its home (the
// place the hint shows).
class PuzzleStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
