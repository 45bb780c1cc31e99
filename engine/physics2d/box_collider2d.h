#pragma once

#include <array>

#include "engine/physics2d/collider2d.h"

namespace engine {

// A rectangle of `size` centred on `offset` in local space.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1.0f, 1.0f};

    engine::Bounds Bounds() const override;
    Vec2 ClosestPoint(Vec2 p) const override;
    bool OverlapPoint(Vec2 p) const override;
    bool IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const override;
    void Describe(nlohmann::json& fields) const override;

    // The four corners in world space, counter-clockwise from bottom-left in local space.
    std::array<Vec2, 4> WorldCorners() const;
};

}  // namespace engine
