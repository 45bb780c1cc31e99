#pragma once

#include "engine/anim/timeline.h"
#include "engine/core/object.h"

namespace minigames::mg04 {

// One clothespin on a piece of clothing: its two timelines snap it onto the piece and take it off.
class ClothespinController : public engine::Component {
  public:
    engine::Timeline* showPlayableDirector = nullptr;
    engine::Timeline* hidePlayableDirector = nullptr;

    // Stops both timelines and plays the show (true) or hide (false) one from its start.
    void ChangeAnimation(bool show);
    bool LastShown() const { return lastShown_; }

  private:
    bool lastShown_ = true;
};

}  // namespace minigames::mg04
