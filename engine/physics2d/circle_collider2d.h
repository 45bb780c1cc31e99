#pragma once

#include "engine/physics2d/collider2d.h"

namespace engine {

// A circle of `radius` around `offset` in local space. It stays a circle in the world: its radius
// is scaled by the larger of the transform's two axis scales.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    engine::Bounds Bounds() const override;
    Vec2 ClosestPoint(Vec2 p) const override;
    bool OverlapPoint(Vec2 p) const override;
    bool IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const override;
    void Describe(nlohmann::json& fields) const override;

    Vec2 WorldCenter() const;
    float WorldRadius() const;
};

}  // namespace engine
