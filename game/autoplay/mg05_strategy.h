#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The bus shapes: once the bus has stopped, drags each picture that can be picked up now onto the
// bus window of its shape (the move the hint shows).
class BusShapesStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
