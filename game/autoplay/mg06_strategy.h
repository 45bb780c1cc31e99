#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The cooking shop: taps the ingredient the bunny asks for once it runs well inside the shelves'
// window (a tap on the wanted ingredient sends it into the basket).
class CookingStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
