#pragma once

#include "game/autoplay/strategy.h"

namespace autoplay {

// The swap puzzle: once every piece rests in a holder and can be dragged, drags the piece the hint
// shows (the one that belongs in the first wrong holder) onto that holder, so each swap puts at
// least one piece in its place.
class SwapPuzzleStrategy : public Strategy {
  public:
    std::optional<Gesture> Next() override;
};

}  // namespace autoplay
