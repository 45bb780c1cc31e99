#pragma once

#include "engine/ui/graphic.h"

namespace engine {

// Draws nothing, yet catches pointers in its rectangle (and so counts as "over the interface").
class InvisibleRaycastTarget : public Graphic {
  public:
    void Draw(UiDrawContext&) override {}
};

}  // namespace engine
