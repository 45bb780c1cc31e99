#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The snail scooter colours: drags each accessory that can be picked up now onto the snail of its
// colour (the pairing the hint shows), aiming at the place where accessories land.
class SnailStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
