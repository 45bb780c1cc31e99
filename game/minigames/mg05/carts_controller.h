#pragma once

#include "engine/core/object.h"

namespace minigames::mg05 {

// The parent of the decorative carts: before its first frame each cart (child order) gets one of
// the three shapes, all different, in a random order.
class CartsController : public engine::Component {
  public:
    void SetRandomShapes();

  protected:
    void Start() override { SetRandomShapes(); }
};

}  // namespace minigames::mg05
