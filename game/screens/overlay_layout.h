#pragma once

#include "engine/core/math.h"

// Where the overlay's corner buttons sit, in interface units of the 1920 x 1080 reference canvas
// (the canvas scales with the screen's height). Scenes that lay out their own pictures around the
// buttons, such as the map, read these too.
namespace overlay_layout {

constexpr float kReferenceHeight = 1080.0f;

// Home, back and parents buttons: top left, measured inwards from the corner.
constexpr engine::Vec2 kCornerButtonCentre{120.0f, 120.0f};
constexpr float kCornerButtonSize = 190.0f;

// The cross-promotion button: top right, measured inwards from the corner, when shown.
constexpr engine::Vec2 kCrosspromoCentre{115.0f, 120.0f};
constexpr float kCrosspromoSize = 200.0f;

}  // namespace overlay_layout
