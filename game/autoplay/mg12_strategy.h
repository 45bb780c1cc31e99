#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The number shapes: once the picture in the middle can be dragged, drags it onto its silhouette
// (the move the hint shows).
class NumberShapesStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
