#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The laundry colours: drags each piece of clothing that can be picked up now into the bin of its
// colour, once the bins stand still.
class LaundryStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
