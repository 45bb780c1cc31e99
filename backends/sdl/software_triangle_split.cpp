#include "backends/sdl/software_triangle_split.h"

#include <algorithm>
#include <cmath>

namespace sdlapp {
namespace {

// Halving stops here whatever the figure says (a triangle with non-finite corners never fits).
constexpr int kMaxDepth = 24;

Uint8 MidChannel(Uint8 a, Uint8 b) {
    return static_cast<Uint8>((a + b + 1) / 2);
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {MidChannel(a.color.r, b.color.r), MidChannel(a.color.g, b.color.g),
             MidChannel(a.color.b, b.color.b), MidChannel(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

float LengthSquared(const SDL_Vertex& a, const SDL_Vertex& b) {
    float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    return dx * dx + dy * dy;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool InUnitRange(const SDL_FPoint& uv) {
    return uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f;
}

// The corner of `tri` that is neither a nor b (a and b are two of its corners).
int Third(const int* tri, int a, int b) {
    for (int i = 0; i < 3; ++i)
        if (tri[i] != a && tri[i] != b) return tri[i];
    return tri[2];
}

}  // namespace

bool SoftwareTriangleSplit::Fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width,
                                 int height) {
    double twiceArea =
        std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    double texel = 0.0;
    for (const SDL_Vertex* v : {&a, &b, &c})
        texel = std::max({texel, std::fabs(static_cast<double>(v->tex_coord.x) * width),
                          std::fabs(static_cast<double>(v->tex_coord.y) * height)});
    return texel * 4.0 * twiceArea < kLimit;  // eight times the area
}

bool SoftwareTriangleSplit::UprightQuad(const SDL_Vertex* v, const int* first, const int* second) {
    // The two triangles share an edge A-B; each third corner C must sit on A's column and B's row
    // or on A's row and B's column, as the renderer checks.
    int shared[3];
    int n = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (second[i] == first[j]) {
                if (n == 2) return false;
                shared[n++] = second[i];
                break;
            }
    if (n != 2) return false;
    const SDL_Vertex& a = v[shared[0]];
    const SDL_Vertex& b = v[shared[1]];
    for (int c : {Third(second, shared[0], shared[1]), Third(first, shared[0], shared[1])}) {
        const SDL_Vertex& p = v[c];
        bool upright = (a.position.x == p.position.x && b.position.y == p.position.y) ||
                       (a.position.y == p.position.y && b.position.x == p.position.x);
        if (!upright || !SameColor(a.color, p.color) || !InUnitRange(p.tex_coord)) return false;
    }
    return SameColor(a.color, b.color) && InUnitRange(a.tex_coord) && InUnitRange(b.tex_coord);
}

bool SoftwareTriangleSplit::Split(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, int width, int height) {
    const int triangles = indexCount / 3;
    // The renderer pairs each triangle with the next to find rectangles, sliding on by one when a
    // pair is not one; the same walk here finds the triangles it will fill.
    bool any = false;
    int prev = -1;
    for (int t = 0; t < triangles && !any; ++t) {
        if (prev < 0) {
            prev = t;
        } else if (UprightQuad(vertices, indices + 3 * prev, indices + 3 * t)) {
            prev = -1;
        } else {
            const int* p = indices + 3 * prev;
            any = !Fits(vertices[p[0]], vertices[p[1]], vertices[p[2]], width, height);
            prev = t;
        }
    }
    if (!any && prev >= 0) {
        const int* p = indices + 3 * prev;
        any = !Fits(vertices[p[0]], vertices[p[1]], vertices[p[2]], width, height);
    }
    if (!any) return false;

    vertices_.assign(vertices, vertices + vertexCount);
    indices_.clear();
    auto fill = [&](int t) {
        const int* p = indices + 3 * t;
        if (Fits(vertices[p[0]], vertices[p[1]], vertices[p[2]], width, height)) {
            indices_.insert(indices_.end(), p, p + 3);
        } else {
            Emit(vertices[p[0]], vertices[p[1]], vertices[p[2]], width, height);
        }
    };
    prev = -1;
    for (int t = 0; t < triangles; ++t) {
        if (prev < 0) {
            prev = t;
        } else if (UprightQuad(vertices, indices + 3 * prev, indices + 3 * t)) {
            indices_.insert(indices_.end(), indices + 3 * prev, indices + 3 * prev + 3);
            indices_.insert(indices_.end(), indices + 3 * t, indices + 3 * t + 3);
            prev = -1;
        } else {
            fill(prev);
            prev = t;
        }
    }
    if (prev >= 0) fill(prev);
    return true;
}

void SoftwareTriangleSplit::Emit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width,
                                 int height) {
    struct Piece {
        SDL_Vertex a, b, c;
        int depth;
    };
    Piece stack[kMaxDepth + 2];
    int top = 0;
    stack[top++] = {a, b, c, 0};
    while (top > 0) {
        Piece p = stack[--top];
        if (p.depth >= kMaxDepth || Fits(p.a, p.b, p.c, width, height)) {
            int first = static_cast<int>(vertices_.size());
            vertices_.push_back(p.a);
            vertices_.push_back(p.b);
            vertices_.push_back(p.c);
            indices_.insert(indices_.end(), {first, first + 1, first + 2});
            continue;
        }
        // Halve along the longest edge, keeping the winding: (a, m, c) and (m, b, c) for edge a-b.
        float ab = LengthSquared(p.a, p.b), bc = LengthSquared(p.b, p.c), ca = LengthSquared(p.c, p.a);
        if (bc >= ab && bc >= ca)
            p = {p.b, p.c, p.a, p.depth};
        else if (ca >= ab && ca >= bc)
            p = {p.c, p.a, p.b, p.depth};
        SDL_Vertex m = Midpoint(p.a, p.b);
        stack[top++] = {m, p.b, p.c, p.depth + 1};
        stack[top++] = {p.a, m, p.c, p.depth + 1};
    }
}

}  // namespace sdlapp
