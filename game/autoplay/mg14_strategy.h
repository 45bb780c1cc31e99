#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The dress-up animals: drags each copy that can be picked up now onto the animal of its size (the
// middle of its body, where the hint points).
class DressUpStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
