#pragma once

#include <vector>

#include "engine/physics2d/collider2d.h"

namespace engine {

// A closed polygon through `points` (local space, plus `offset`), convex or not, either winding.
// Fewer than three points enclose nothing.
class PolygonCollider2D : public Collider2D {
  public:
    std::vector<Vec2> points;

    engine::Bounds Bounds() const override;
    Vec2 ClosestPoint(Vec2 p) const override;
    bool OverlapPoint(Vec2 p) const override;
    bool IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const override;
    void Describe(nlohmann::json& fields) const override;

    // The points in world space (valid until the next call on this collider).
    const std::vector<Vec2>& WorldPoints() const;

  private:
    mutable std::vector<Vec2> world_;
};

}  // namespace engine
