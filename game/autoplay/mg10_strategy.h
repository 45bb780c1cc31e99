#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The hot-air balloon shapes: once the fitting patch can be picked up, drags it onto the hole (the
// move the hint shows).
class BalloonShapesStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
