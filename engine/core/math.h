/*
 * Value types for the engine's geometry and colour work: vectors, boxes, rectangles and 2D affine
 * transforms, plus scalar helpers. They own nothing and are passed and returned by value or const
 * reference. Bounds is built on Vec3 and Affine2D works on Vec2. Divisions and interpolation
 * factors are not checked, so callers keep them in range where it matters.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison of floats with no tolerance, so two results reached by different sums may
    // differ.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vec2 can be passed where a Vec3 is expected, and z becomes 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // Multiplies axis by axis: (1, 2, 3) and (2, 2, 2) give (2, 4, 6).
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped: from x = 0 to x = 10, t = 1.5 gives 15.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

// Colours are four floats from 0 to 1; stored unclamped, clamped when drawn.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Tints one colour by another. Alpha is multiplied too, so two half-transparent colours give
    // an alpha of 0.25.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color Clamped() const {
        auto c = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
        return {c(r), c(g), c(b), c(a)};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned box in world space.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    constexpr Bounds() = default;
    // Takes the full size but stores half of it: centre 1 and size 4 on an axis give extents 2, so
    // the box runs from -1 to 3.
    constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(Vec3 mn, Vec3 mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }

    // Closest point of the box to p, in x and y; z is the box's centre z unless inside the z range.
    Vec3 ClosestPoint(Vec3 p) const {
        // Each axis is clamped on its own, z included, so a point inside the box comes back
        // unchanged. std::clamp needs the minimum not above the maximum, so extents must not be
        // negative.
        Vec3 mn = Min(), mx = Max();
        return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y), std::clamp(p.z, mn.z, mx.z)};
    }
    // Points on an edge count as inside, and z plays no part.
    bool Contains2D(Vec2 p) const {
        Vec3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y;
    }
    // Grows the box just enough to hold p. An axis from 0 to 2 with p at 5 becomes 0 to 5, so the
    // centre moves to 2.5. A default box is the single point at the origin, which stays included.
    void Encapsulate(Vec3 p) {
        Vec3 mn = Min(), mx = Max();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
        *this = FromMinMax(mn, mx);
    }
};

// Rectangle in pixels or interface units; y runs downwards on screen.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // All four edges count as inside, so a point on an edge shared by two rectangles is in both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    // The defaults are the identity transform.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since a direction or a size has no position to move.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2D operator*(const Affine2D& o) const {
        // this ∘ o : apply o first, then this
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A zero determinant, such as from a scale of 0 on one axis, has no inverse and gives the
    // identity. The translation is undone through the inverted matrix: scale 2 with tx = 6 gives
    // ia = 0.5 and tx = -3, so 10 maps back to 2.
    Affine2D Inverse() const {
        float det = a * d - b * c;
        if (det == 0.0f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Scales first, then rotates, then moves. With scale 1, 90 degrees takes (1, 0) to about (0,
    // 1), so a positive angle turns x towards y.
    static Affine2D TRS(Vec2 t, float rotationDegrees, Vec2 s) {
        float r = rotationDegrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// Extrapolates when t is outside 0 to 1: Lerp(2, 4, 1.5) is 5.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace engine
