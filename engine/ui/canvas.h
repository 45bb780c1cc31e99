#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct UiPlacement;

// A screen-space interface layer drawn over the world, on the root of its interface objects.
// It covers the whole screen and scales with the screen's height: one interface unit is one pixel
// of the reference resolution's height (scale = screen height / referenceResolution.y), so the
// interface grows with the window and its width in units follows the screen's aspect.
// Canvases draw in order of sortingOrder (ties: the earlier created first), so the highest is on top;
// an inactive or disabled canvas neither draws nor catches pointers.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920.0f, 1080.0f};

    // Screen pixels per interface unit for a screen of this height.
    float ScaleFor(int screenHeight) const;
    float ScaleFactor() const;  // for the current screen
    // The canvas's own placement: rect (0, 0, w / scale, reference height) for a w x h screen.
    UiPlacement RootPlacement(int screenWidth, int screenHeight) const;

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
