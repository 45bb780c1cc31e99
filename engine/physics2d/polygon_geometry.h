#pragma once

#include "engine/core/math.h"

namespace engine {

// Geometry of closed polygons given as world points in order (either winding). Used by the box and
// polygon colliders.
namespace polygon_geometry {

// Twice the signed area (positive for counter-clockwise points).
float TwiceArea(const Vec2* points, int count);
// Inside or on the edge; a polygon without area contains nothing.
bool Contains(const Vec2* points, int count, Vec2 p);
// Closest point of the outline (not of the area) to p. Fewer than two points: the first, or p.
Vec2 ClosestOnOutline(const Vec2* points, int count, Vec2 p);
// Distance along the unit direction from origin to the first crossing of the outline within
// maxDistance; false when there is none or the polygon has no area.
bool RayToOutline(const Vec2* points, int count, Vec2 origin, Vec2 direction, float maxDistance,
                  float& distance);

}  // namespace polygon_geometry
}  // namespace engine
