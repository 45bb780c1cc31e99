#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The map: pops the start balloon when it is there, then opens the icon of the first map position.
// It relies on the map's scene data only by these marks: the balloon is an active object whose
// name or tag contains "balloon" (any case) and that carries a 2D collider (tapped at the centre of
// the collider's bounds); the icons carry the tag
// "menu-icon-NN" with NN their map position (the lowest number found is opened) and a collider.
class MenuStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;

  private:
    int balloonTaps_ = 0;
    double lastBalloonTap_ = -100.0;
};

}  // namespace autoplay
