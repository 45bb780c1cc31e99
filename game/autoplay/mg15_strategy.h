#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The tool sizes: drags each copy that can be picked up now into the box of its size (the pairing
// the hint shows), aiming at the middle of the box's drop area.
class ToolSizesStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
