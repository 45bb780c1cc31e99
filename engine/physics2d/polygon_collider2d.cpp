/*
 * Answers shape queries for an arbitrary polygon by converting its points to world space and
 * handing them to the shared polygon helpers. Each query refills the same cached vector, so it
 * always sees the current points, offset and transform.
 */
#include "engine/physics2d/polygon_collider2d.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/physics2d/polygon_geometry.h"

namespace engine {

const std::vector<Vec2>& PolygonCollider2D::WorldPoints() const {
    Affine2D m = GetTransform().LocalToWorld();
    // This buffer is rewritten even by const queries, so a reference from an earlier call shows
    // the new values. Keeping its capacity avoids an allocation unless the polygon grows.
    world_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) world_[i] = m.Apply(points[i] + offset);
    return world_;
}

engine::Bounds PolygonCollider2D::Bounds() const {
    Vec3 pos = GetTransform().Position();
    const auto& w = WorldPoints();
    // Without points there is no first corner to start from, so the box collapses to the object's
    // position.
    if (w.empty()) return engine::Bounds(pos, {});
    engine::Bounds b(Vec3(w[0].x, w[0].y, pos.z), {});
    for (Vec2 p : w) b.Encapsulate({p.x, p.y, pos.z});
    return b;
}

bool PolygonCollider2D::OverlapPoint(Vec2 p) const {
    const auto& w = WorldPoints();
    return polygon_geometry::Contains(w.data(), static_cast<int>(w.size()), p);
}

Vec2 PolygonCollider2D::ClosestPoint(Vec2 p) const {
    const auto& w = WorldPoints();
    int n = static_cast<int>(w.size());
    if (polygon_geometry::Contains(w.data(), n, p)) return p;
    return polygon_geometry::ClosestOnOutline(w.data(), n, p);
}

bool PolygonCollider2D::IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const {
    const auto& w = WorldPoints();
    int n = static_cast<int>(w.size());
    // Without this test, a ray starting inside would report the edge where it leaves.
    if (polygon_geometry::Contains(w.data(), n, origin)) {
        distance = 0.0f;
        return true;
    }
    return polygon_geometry::RayToOutline(w.data(), n, origin, direction, maxDistance, distance);
}

void PolygonCollider2D::Describe(nlohmann::json& f) const {
    Collider2D::Describe(f);
    auto& pts = f["points"] = nlohmann::json::array();
    for (Vec2 p : points) pts.push_back({p.x, p.y});
}

}  // namespace engine
