/*
 * Answers shape queries for a circle from its world centre and radius, both derived from the
 * transform on each call. A radius of zero never overlaps or is hit, though it still yields a
 * closest point.
 */
#include "engine/physics2d/circle_collider2d.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"

namespace engine {

Vec2 CircleCollider2D::WorldCenter() const {
    return GetTransform().LocalToWorld().Apply(offset);
}

float CircleCollider2D::WorldRadius() const {
    Affine2D m = GetTransform().LocalToWorld();
    // The lengths of the two matrix axes are the scales, whatever the rotation. Scales of 2 and 3
    // turn a radius of 0.5 into 1.5.
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    return std::abs(radius) * std::max(sx, sy);
}

engine::Bounds CircleCollider2D::Bounds() const {
    Vec2 c = WorldCenter();
    float r = WorldRadius();
    return engine::Bounds(Vec3(c.x, c.y, GetTransform().Position().z), Vec3(2 * r, 2 * r, 0));
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
    Vec2 d = p - WorldCenter();
    float r = WorldRadius();
    return r > 0.0f && Vec2::Dot(d, d) <= r * r;
}

Vec2 CircleCollider2D::ClosestPoint(Vec2 p) const {
    Vec2 c = WorldCenter();
    float r = WorldRadius();
    Vec2 d = p - c;
    float len = d.Length();
    if (len <= r && r > 0.0f) return p;
    // Reached when a circle of zero radius is asked about its own centre; the division below would
    // be by zero.
    if (len == 0.0f) return c;
    return c + d * (r / len);
}

bool CircleCollider2D::IntersectRay(Vec2 origin, Vec2 dir, float maxDistance, float& distance) const {
    Vec2 m = origin - WorldCenter();
    float r = WorldRadius();
    if (!(r > 0.0f)) return false;
    float c = Vec2::Dot(m, m) - r * r;
    if (c <= 0.0f) {
        distance = 0.0f;
        return true;
    }
    // With a unit dir the hit solves t*t + 2*b*t + c = 0, and the smaller root is the entry.
    // Starting 3 left of a unit circle and heading right: b = -3, c = 8, disc = 1, t = 2.
    float b = Vec2::Dot(m, dir);
    if (b > 0.0f) return false;  // outside and heading away
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = std::max(t, 0.0f);
    return true;
}

void CircleCollider2D::Describe(nlohmann::json& f) const {
    Collider2D::Describe(f);
    f["radius"] = radius;
}

}  // namespace engine
