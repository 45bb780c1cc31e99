#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// Orthographic camera looking along +z. Screen points are pixels from the bottom-left corner;
// viewport points run from (0, 0) bottom-left to (1, 1) top-right.
class Camera : public Component {
  public:
    float orthographicSize = 6.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // stored and tweenable; an orthographic view does not use it
    Color backgroundColor{0.55f, 0.8f, 0.95f, 1.0f};
    Vec3 transparencySortAxis{0.0f, 0.0f, 1.0f};
    bool customSortAxis = false;
    int depth = 0;  // cameras draw in order of depth

    static Camera* Main();  // the first enabled camera tagged "MainCamera", or any enabled camera

    float Aspect() const;
    float HalfWidth() const { return orthographicSize * Aspect(); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z of the input = distance from the camera
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    // World x, y to target pixels with y down (for drawing), for a target of w x h pixels.
    Affine2D WorldToTarget(int targetWidth, int targetHeight) const;

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
