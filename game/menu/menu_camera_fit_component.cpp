#include "game/menu/menu_camera_fit_component.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/object.h"
#include "game/screens/overlay_layout.h"

namespace {

struct Circle {
    float x, y, r;
};

// The overlay's corner buttons in world units for a camera of this half-height and aspect,
// centred at (0, y).
std::array<Circle, 2> CornerButtons(float halfHeight, float aspect, float y) {
    float unit = 2.0f * halfHeight / overlay_layout::kReferenceHeight;  // world units per interface unit
    float halfWidth = halfHeight * aspect;
    float top = y + halfHeight;
    using namespace overlay_layout;
    return {{{-halfWidth + kCornerButtonCentre.x * unit, top - kCornerButtonCentre.y * unit,
              0.5f * kCornerButtonSize * unit},
             {halfWidth - kCrosspromoCentre.x * unit, top - kCrosspromoCentre.y * unit,
              0.5f * kCrosspromoSize * unit}}};
}

bool ButtonsClear(float halfHeight, float aspect, float y, const MenuCameraFitSettings& s) {
    constexpr std::array<float, 5> kTopRowX{-7.0f, -3.5f, 0.0f, 3.5f, 7.0f};
    for (const Circle& b : CornerButtons(halfHeight, aspect, y))
        for (float x : kTopRowX)
            if (std::hypot(b.x - x, b.y - s.topRowY) < b.r + s.iconRadius + s.clearance) return false;
    return true;
}

}  // namespace

MenuCameraFit FitMenuCamera(float aspect, const MenuCameraFitSettings& s) {
    if (!(aspect > 0.0f)) return {s.halfHeight, 0.0f};
    // Search upwards from the preferred size in small steps: the first half-height whose screen
    // holds the map's width and, raised no higher than the bottom row allows, keeps the corner
    // buttons off the top row. The lowest such rise is taken.
    constexpr float kStep = 0.01f;
    float maxHalfHeight = std::min(s.pictureHalfWidth / aspect, 0.5f * (s.pictureTop - s.pictureBottom));
    float minHalfHeight = std::max(s.halfHeight, s.mapHalfWidth / aspect);
    for (int i = 0; minHalfHeight + i * kStep < maxHalfHeight; ++i) {
        float h = minHalfHeight + i * kStep;
        float lowest = std::max(0.0f, s.pictureBottom + h);
        float highest = std::min(h - (s.bottomMargin - s.lowestIconEdge), s.pictureTop - h);
        for (int j = 0; lowest + j * kStep <= highest; ++j)
            if (ButtonsClear(h, aspect, lowest + j * kStep, s)) return {h, lowest + j * kStep};
    }
    // The picture cannot grow any further: fit the screen inside it.
    float h = std::min(minHalfHeight, maxHalfHeight);
    float y = std::clamp(0.0f, s.pictureBottom + h, s.pictureTop - h);
    return {h, y};
}

void MenuCameraFitComponent::Fit() {
    auto* camera = Object().GetComponent<engine::Camera>();
    if (!camera) return;
    float aspect = camera->Aspect();
    if (aspect == fittedAspect_) return;
    fittedAspect_ = aspect;
    MenuCameraFit fit = FitMenuCamera(aspect, settings);
    camera->orthographicSize = fit.halfHeight;
    engine::Vec3 p = camera->GetTransform().Position();
    camera->GetTransform().SetPosition({p.x, fit.y, p.z});
}
