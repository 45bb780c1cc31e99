/*
 * Answers shape queries for a rectangle by two routes. Containment is tested in the box's own
 * frame, while closest points and ray hits use the world corners and the shared polygon outline
 * helpers. Those two check containment first, because the helpers see only edges and not the
 * interior.
 */
#include "engine/physics2d/box_collider2d.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/physics2d/polygon_geometry.h"

namespace engine {

std::array<Vec2, 4> BoxCollider2D::WorldCorners() const {
    Affine2D m = GetTransform().LocalToWorld();
    Vec2 h = size * 0.5f;
    return {m.Apply(offset + Vec2{-h.x, -h.y}), m.Apply(offset + Vec2{h.x, -h.y}),
            m.Apply(offset + Vec2{h.x, h.y}), m.Apply(offset + Vec2{-h.x, h.y})};
}

engine::Bounds BoxCollider2D::Bounds() const {
    auto c = WorldCorners();
    float z = GetTransform().Position().z;
    // Growing from a zero-size box at a corner keeps the world origin out of the result.
    engine::Bounds b(Vec3(c[0].x, c[0].y, z), {});
    for (Vec2 p : c) b.Encapsulate({p.x, p.y, z});
    return b;
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
    // In the box's own frame the test is exact, edges included.
    Affine2D m = GetTransform().LocalToWorld();
    // A zero determinant has no inverse, so this test must come before Inverse().
    if (m.a * m.d - m.b * m.c == 0.0f || size.x == 0.0f || size.y == 0.0f) return false;  // no area
    Vec2 local = m.Inverse().Apply(p) - offset;
    Vec2 h = size * 0.5f;
    // Relative slack for rounding in the inverse transform: a half width of 1 accepts up to
    // 1.000001.
    constexpr float kEdge = 1e-6f;
    return std::abs(local.x) <= std::abs(h.x) * (1.0f + kEdge) &&
           std::abs(local.y) <= std::abs(h.y) * (1.0f + kEdge);
}

Vec2 BoxCollider2D::ClosestPoint(Vec2 p) const {
    if (OverlapPoint(p)) return p;
    auto c = WorldCorners();
    return polygon_geometry::ClosestOnOutline(c.data(), 4, p);
}

bool BoxCollider2D::IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const {
    if (OverlapPoint(origin)) {
        distance = 0.0f;
        return true;
    }
    auto c = WorldCorners();
    return polygon_geometry::RayToOutline(c.data(), 4, origin, direction, maxDistance, distance);
}

void BoxCollider2D::Describe(nlohmann::json& f) const {
    Collider2D::Describe(f);
    f["size"] = {size.x, size.y};
}

}  // namespace engine
