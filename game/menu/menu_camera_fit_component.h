#pragma once

#include "engine/render/camera.h"

// How the map's camera fits the screen. The map is laid out for 16:9 with a half-height of 6; on
// squarer screens the camera shows more height so that the map's whole width fits (as a
// minigame's camera rule adds height), and rises a little when the overlay's top corner buttons
// would cover an icon of the top row. On wider screens the height stays and more of the picture
// shows at the sides, until the picture's edge would come into view.
struct MenuCameraFit {
    float halfHeight = 6.0f;
    float y = 0.0f;  // the camera's height (both views)
};

struct MenuCameraFitSettings {
    float halfHeight = 6.0f;         // the preferred half-height (16:9 and wider)
    float mapHalfWidth = 9.8f;       // icons, the flag at the road's end and a margin, about x = 0
    float iconRadius = 1.2f;         // a badge
    float topRowY = 3.8f;            // the top row of icons, at x -7, -3.5, 0, 3.5, 7
    float lowestIconEdge = -5.0f;    // bottom of the bottom row's badges
    float bottomMargin = 0.4f;       // screen edge below the bottom row, at least
    float clearance = 0.15f;         // between a corner button and a badge
    float pictureHalfWidth = 14.0f;  // the picture reaches this far to either side of both views
    float pictureTop = 9.0f;
    float pictureBottom = -7.0f;
};

// The half-height and camera height for a screen of this aspect (width / height).
MenuCameraFit FitMenuCamera(float aspect, const MenuCameraFitSettings& settings = {});

// Applies FitMenuCamera to its object's camera when created and whenever the screen's shape
// changes; the camera's x stays as the map moves it.
class MenuCameraFitComponent : public engine::Component {
  public:
    MenuCameraFitSettings settings;

  protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
    float fittedAspect_ = -1.0f;
};
