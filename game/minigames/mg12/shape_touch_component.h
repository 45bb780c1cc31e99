#pragma once

#include "game/shared/touch/drag_to_target_touch.h"

namespace minigames::mg12 {

class GameManager;
class ShapeToMatchComponent;

// The picture's multi-touch component. Every call is ignored while the component is disabled; its
// collider stays on, so a finger may hold a disabled picture (doing nothing) until it lifts. Moves
// carry the picture at the depth it had when grabbed.
class ShapeTouchComponent
    : public shared::touch_manager::DragToTargetTouch<ShapeTouchComponent, GameManager,
                                                      shared::touch_manager::CarriedDepth::AsGrabbed> {
  public:
    ShapeToMatchComponent* shapeToMatchComponent = nullptr;

    ShapeToMatchComponent* ShapeToMatch() const { return shapeToMatchComponent; }
};

}  // namespace minigames::mg12
