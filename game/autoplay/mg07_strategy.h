#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The bee flower matching: once the bee has arrived and can be picked up, drags it onto the
// flower its bubble shows (the move the hint shows).
class BeeStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
