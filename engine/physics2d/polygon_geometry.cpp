/*
 * Provides the outline and area tests behind the polygon-based colliders. Contains and
 * RayToOutline first reject shapes without area, while ClosestOnOutline accepts even a point or a
 * segment. Contains also relies on ClosestOnOutline to decide points that lie on an edge.
 */
#include "engine/physics2d/polygon_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::polygon_geometry {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 e = b - a;
    float len2 = Vec2::Dot(e, e);
    // Repeated points make an edge of zero length, which would divide by zero below.
    if (len2 <= 0.0f) return a;
    float s = std::clamp(Vec2::Dot(p - a, e) / len2, 0.0f, 1.0f);
    return a + e * s;
}

}  // namespace

float TwiceArea(const Vec2* pts, int n) {
    float sum = 0.0f;
    // j trails i by one and starts at the last point, which closes the polygon. A
    // counter-clockwise unit square sums to 2.
    for (int i = 0, j = n - 1; i < n; j = i++) sum += Cross(pts[j], pts[i]);
    return sum;
}

bool Contains(const Vec2* pts, int n, Vec2 p) {
    if (n < 3 || TwiceArea(pts, n) == 0.0f) return false;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = pts[i], b = pts[j];
        // Counts edges crossed to the right of p; an odd count means inside. The one-sided
        // comparison counts a shared vertex consistently and skips horizontal edges, so the
        // division is never by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    if (inside) return true;
    // Points on the outline count as inside.
    Vec2 q = ClosestOnOutline(pts, n, p);
    // Float spacing grows with the coordinates, so the tolerance does too: at 500 it is 0.0005.
    float scale = std::max({1.0f, std::abs(p.x), std::abs(p.y)});
    return Vec2::Distance(p, q) <= 1e-6f * scale;
}

Vec2 ClosestOnOutline(const Vec2* pts, int n, Vec2 p) {
    if (n <= 0) return p;
    if (n == 1) return pts[0];
    Vec2 best = pts[0];
    float bestD = INFINITY;
    int edges = n == 2 ? 1 : n;
    for (int i = 0; i < edges; ++i) {
        Vec2 q = ClosestOnSegment(pts[i], pts[(i + 1) % n], p);
        Vec2 d = q - p;
        float d2 = Vec2::Dot(d, d);
        if (d2 < bestD) {
            bestD = d2;
            best = q;
        }
    }
    return best;
}

bool RayToOutline(const Vec2* pts, int n, Vec2 origin, Vec2 dir, float maxDistance, float& distance) {
    if (n < 3 || TwiceArea(pts, n) == 0.0f) return false;
    bool hit = false;
    float best = maxDistance;
    for (int i = 0; i < n; ++i) {
        Vec2 a = pts[i], e = pts[(i + 1) % n] - a;
        float denom = Cross(dir, e);
        if (std::abs(denom) <= 1e-12f) continue;  // parallel: the neighbouring edges catch it
        Vec2 ao = a - origin;
        // Solves origin + t*dir = a + s*e. From (0, 0) along (1, 0), the edge (2, -1) to (2, 1)
        // has denom 2, giving t = 2 and s = 0.5.
        float t = Cross(ao, e) / denom;
        float s = Cross(ao, dir) / denom;
        if (t >= 0.0f && t <= best && s >= 0.0f && s <= 1.0f) {
            best = t;
            hit = true;
        }
    }
    if (hit) distance = best;
    return hit;
}

}  // namespace engine::polygon_geometry
