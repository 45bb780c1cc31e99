#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// Aeroplane colours: drags each friend that can be picked up now onto the aeroplane of its colour.
class AeroplaneColorsStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
