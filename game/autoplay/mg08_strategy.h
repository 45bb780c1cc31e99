#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The cupcakes: drags the scoop the customer wants next onto the cupcake (the move the hint
// shows), and once the cupcake is full drags it to the customer.
class CupcakesStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
