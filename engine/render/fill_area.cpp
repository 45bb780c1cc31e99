/*
 * Measures how many pixels a DrawList's triangles cover, by geometry and without rasterising.
 * FilledPixels clips each triangle to a box, one side at a time, and sums the areas of the
 * polygons that remain; SubmittedPixels sums the unclipped areas. Both walk the commands' index
 * ranges and skip triangles that refer to missing vertices.
 */
#include "engine/render/fill_area.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A convex polygon cut by a rectangle stays within 3 + 4 corners.
constexpr int kMaxPoints = 8;

// The corners live in a fixed array, in order around the outline; both Cut and Area rely on that
// order.
struct Polygon {
    Vec2 p[kMaxPoints];
    int n = 0;
};

// Keeps the part of `in` where sign * (axis coordinate - limit) <= 0.
Polygon Cut(const Polygon& in, bool useX, float limit, float sign) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        Vec2 a = in.p[i];
        Vec2 b = in.p[(i + 1) % in.n];
        float da = sign * ((useX ? a.x : a.y) - limit);
        float db = sign * ((useX ? b.x : b.y) - limit);
        // A corner exactly on the limit counts as inside and is kept.
        if (da <= 0.0f && out.n < kMaxPoints) out.p[out.n++] = a;
        // Strict signs on both sides: an edge that merely touches the limit adds no crossing,
        // since its corner is already kept above.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
            // The distances give the crossing's place along the edge: da = -1 and db = 3 give t =
            // -1 / -4 = 0.25.
            float t = da / (da - db);
            if (out.n < kMaxPoints) out.p[out.n++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return out;
}

// Shoelace formula. The absolute value makes the winding irrelevant, so mirrored quads count as
// well. Corners (0,0), (4,0), (0,3) give twice = 12 and an area of 6.
double Area(const Polygon& poly) {
    double twice = 0.0;
    for (int i = 0; i < poly.n; ++i) {
        Vec2 a = poly.p[i];
        Vec2 b = poly.p[(i + 1) % poly.n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) * 0.5;
}

// Area of the triangle inside the box [left, right) x [top, bottom).
double CutArea(Vec2 a, Vec2 b, Vec2 c, float left, float top, float right, float bottom) {
    if (right <= left || bottom <= top) return 0.0;
    Polygon poly;
    poly.p[0] = a;
    poly.p[1] = b;
    poly.p[2] = c;
    poly.n = 3;
    // A sign of -1 keeps what lies at or beyond the limit, +1 what lies at or before it.
    poly = Cut(poly, true, left, -1.0f);
    poly = Cut(poly, true, right, 1.0f);
    poly = Cut(poly, false, top, -1.0f);
    poly = Cut(poly, false, bottom, 1.0f);
    // Fewer than three corners left means the triangle lies outside or only touches the box.
    return poly.n >= 3 ? Area(poly) : 0.0;
}

}  // namespace

double FilledPixels(const DrawList& list, int width, int height) {
    double total = 0.0;
    const size_t vertexCount = list.vertices.size();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const DrawCommand& cmd : list.commands) {
        const Rect& r = cmd.clipRect;
        // The clip rectangle cut to the target. If they do not overlap, right <= left or bottom <=
        // top, and CutArea returns 0.
        const float cl = std::max(0.0f, r.x), ct = std::max(0.0f, r.y);
        const float cr = std::min(w, r.x + r.width), cb = std::min(h, r.y + r.height);
        // Keeps a command whose range runs past the index buffer from reading beyond its end.
        const std::uint32_t end = std::min<std::uint32_t>(cmd.firstIndex + cmd.indexCount,
                                                          static_cast<std::uint32_t>(list.indices.size()));
        for (std::uint32_t i = cmd.firstIndex; i + 2 < end; i += 3) {
            const std::uint32_t ia = list.indices[i], ib = list.indices[i + 1], ic = list.indices[i + 2];
            if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
            const Vec2 a = list.vertices[ia].position, b = list.vertices[ib].position,
                       c = list.vertices[ic].position;
            switch (cmd.clipMode) {
                case ClipMode::None:
                    total += CutArea(a, b, c, 0.0f, 0.0f, w, h);
                    break;
                case ClipMode::Inside:
                    total += CutArea(a, b, c, cl, ct, cr, cb);
                    break;
                case ClipMode::Outside:
                    // The clip box lies within the target, so the difference is the part outside
                    // the mask: 50 pixels on the target with 20 inside the rectangle add 30.
                    total += CutArea(a, b, c, 0.0f, 0.0f, w, h) - CutArea(a, b, c, cl, ct, cr, cb);
                    break;
            }
        }
    }
    return total;
}

double SubmittedPixels(const DrawList& list) {
    double total = 0.0;
    const size_t vertexCount = list.vertices.size();
    for (const DrawCommand& cmd : list.commands) {
        const std::uint32_t end = std::min<std::uint32_t>(cmd.firstIndex + cmd.indexCount,
                                                          static_cast<std::uint32_t>(list.indices.size()));
        for (std::uint32_t i = cmd.firstIndex; i + 2 < end; i += 3) {
            const std::uint32_t ia = list.indices[i], ib = list.indices[i + 1], ic = list.indices[i + 2];
            if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
            Polygon poly;
            poly.p[0] = list.vertices[ia].position;
            poly.p[1] = list.vertices[ib].position;
            poly.p[2] = list.vertices[ic].position;
            poly.n = 3;
            total += Area(poly);
        }
    }
    return total;
}

}  // namespace engine
