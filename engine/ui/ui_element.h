#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;

// Layout rectangle of an object under a canvas, relative to its parent's rectangle (the canvas's
// rectangle for its direct children). Interface units, y up:
//   anchorMin / anchorMax  corners of the anchor box as fractions of the parent rect
//                          ((0, 0) bottom-left, (1, 1) top-right);
//   pivot                  fraction of this rect that is placed and scaled about;
//   anchoredPosition       offset of the pivot from its point in the anchor box;
//   sizeDelta              size added to the anchor box's size.
// An element anchored to an edge keeps its distance to that edge when the window resizes.
class UiElement : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    // Anchors the element to a point of the parent (both anchors the same).
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Stretches the element over the parent's whole rect.
    void Stretch() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        anchoredPosition = {};
        sizeDelta = {};
    }

    // This rect inside a parent rect (interface units).
    Rect RectIn(const Rect& parent) const;
    // Screen pixels (bottom-left origin) for the current screen size, scaled by the local scales
    // of the object and its ancestors; rotations are left out. Zero when under no canvas.
    Rect ScreenRect() const;
    // Layout rect in interface units before scales, for the current screen size.
    Rect InterfaceRect() const;
    Canvas* GetCanvas() const;

    void Describe(nlohmann::json& fields) const override;
};

}  // namespace engine
