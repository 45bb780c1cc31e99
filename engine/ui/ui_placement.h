#pragma once

#include "engine/core/math.h"

namespace engine {

class Canvas;
class SceneObject;

// Where an object under a canvas sits. Interface space has its origin at the bottom-left corner of
// the canvas and y up, in pixels of the canvas's reference resolution; screen space is pixels with
// the origin at the bottom-left and y up (like touch and mouse positions).
struct UiPlacement {
    Rect rect;             // layout rectangle in interface units (x, y = bottom-left corner)
    Affine2D toScreen;     // interface units to screen pixels, with every scale and rotation
    Affine2D hitToScreen;  // the same with rotations left out (what pointer hits use)
};

// The canvas an object belongs to: the nearest ancestor (or itself) with a Canvas.
Canvas* FindCanvas(const SceneObject& obj);

// Placement of `obj` for a screen of w x h pixels; false when it is under no canvas.
bool PlaceUiObject(const SceneObject& obj, int screenWidth, int screenHeight, UiPlacement& out);

// Placement, on the current screen, of the parent of `obj`; false when it has none or it is under no
// canvas. What a component that fits its object into the parent starts from.
bool PlaceUiParent(const SceneObject& obj, UiPlacement& out);

// Placement of a child from its parent's. An object without a UiElement fills its parent's rect.
// The object's local scale and rotation (not its local position) apply about its pivot.
UiPlacement PlaceUiChild(const SceneObject& child, const UiPlacement& parent);

// Screen rectangle (bottom-left origin) covered by the placement, rotations left out.
Rect HitRect(const UiPlacement& p);

}  // namespace engine
