#include "engine/render/software_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(PLAYMAP_SOFTWARE_RENDERER_SCALAR)
#include <emmintrin.h>
#define PLAYMAP_SOFTWARE_RENDERER_SSE2 1
#endif

namespace engine {
namespace {

// Vertex positions are snapped to 1/256 pixel; coverage is then decided with exact integer edge
// functions, so two triangles sharing an edge always agree on who owns each pixel.
constexpr int kSubBits = 8;
constexpr std::int64_t kSub = std::int64_t{1} << kSubBits;
constexpr std::int64_t kHalf = kSub / 2;
// Beyond this many pixels from the origin a triangle is skipped (keeps the products inside 64 bits).
constexpr float kMaxCoordinate = 1 << 20;
constexpr int kPixelLimit = 1 << 30;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {  // b > 0
    std::int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// x * y / 255, rounded, for x, y in 0..255.
inline int Mul255(int x, int y) {
    int t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Pixel columns [x0, x1) and rows [y0, y1) whose centres lie in a rectangle.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

int CentreBound(float edge) {
    double v = std::ceil(static_cast<double>(edge) - 0.5);
    return static_cast<int>(
        std::clamp(v, -static_cast<double>(kPixelLimit), static_cast<double>(kPixelLimit)));
}

PixelRect ToPixelRect(const Rect& r) {
    PixelRect p;
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return p;
    p.x0 = CentreBound(r.x);
    p.y0 = CentreBound(r.y);
    p.x1 = CentreBound(r.x + r.width);
    p.y1 = CentreBound(r.y + r.height);
    return p;
}

struct TextureView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::int64_t maxU = 0, maxV = 0;  // the last texel centre, in stepped texture units
};

// What every triangle of one command shares.
struct Target {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    TextureView texture;
    ClipMode clipMode = ClipMode::None;
    PixelRect clip;
    PixelRect bounds;  // the rows and columns any triangle may touch (target, narrowed by Inside)
};

// Linear function of the pixel position: value at the centre of pixel (x, y) is
// base + dx * x + dy * y.
struct Plane {
    double base = 0, dx = 0, dy = 0;
    double AtExact(int x, int y) const { return base + dx * x + dy * y; }
    float At(int x, int y) const { return static_cast<float>(AtExact(x, y)); }
    float StepX() const { return static_cast<float>(dx); }
};

Plane MakePlane(const double px[3], const double py[3], const float f[3], double area) {
    double f10 = f[1] - f[0], f20 = f[2] - f[0];
    double x10 = px[1] - px[0], x20 = px[2] - px[0];
    double y10 = py[1] - py[0], y20 = py[2] - py[0];
    double dx = (f10 * y20 - f20 * y10) / area;
    double dy = (f20 * x10 - f10 * x20) / area;
    // At the centre of pixel (0, 0), i.e. the point (0.5, 0.5).
    double base = f[0] + dx * (0.5 - px[0]) + dy * (0.5 - py[0]);
    return {base, dx, dy};
}

// Pixels are handled as 32-bit words holding the bytes R, G, B, A in memory order; two 8-bit
// channels at a time are worked on in the 16-bit lanes of a word (R and B, G and A).
static_assert(std::endian::native == std::endian::little, "pixel words assume little-endian byte order");
constexpr std::uint32_t kLanes = 0x00FF00FFu;

inline std::uint32_t Load(const std::uint8_t* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}
inline void Store(std::uint8_t* p, std::uint32_t w) {
    std::memcpy(p, &w, 4);
}
inline std::uint32_t Pack(int r, int g, int b, int a) {
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
}

// Each 16-bit lane (0..65025) divided by 255, rounded.
inline std::uint32_t LanesDiv255(std::uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Straight to premultiplied alpha.
[[maybe_unused]] inline std::uint32_t Premultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    std::uint32_t rb = LanesDiv255((p & kLanes) * a);
    std::uint32_t g = LanesDiv255((((p >> 8) & 0xFFu) | 0x00FF0000u) * a);  // the alpha lane gives 255 * a
    return rb | g << 8;
}

// Straight-alpha "over": the source (premultiplied) over the target pixel (straight).
[[gnu::always_inline]] inline void BlendOver(std::uint8_t* d, std::uint32_t s) {
    std::uint32_t sa = s >> 24;
    if (sa == 0) return;
    if (sa == 255) {
        Store(d, s);
        return;
    }
    std::uint32_t dst = Load(d);
    std::uint32_t inv = 255 - sa;
    if ((dst >> 24) == 255) {
        // Premultiplied colours never exceed their alpha, so no lane can overflow here.
        std::uint32_t rb = LanesDiv255((dst & kLanes) * inv);
        std::uint32_t ga = LanesDiv255(((dst >> 8) & kLanes) * inv);
        Store(d, s + (rb | ga << 8));
        return;
    }
    int da = Mul255(d[3], static_cast<int>(inv));
    int outA = static_cast<int>(sa) + da;
    if (outA <= 0) return;
    auto channel = [&](int src, int dst8) {
        int pm = src + Mul255(dst8, da);
        return std::min(255, (pm * 255 + outA / 2) / outA);
    };
    Store(d, Pack(channel(static_cast<int>(s & 0xFF), d[0]), channel(static_cast<int>((s >> 8) & 0xFF), d[1]),
                  channel(static_cast<int>((s >> 16) & 0xFF), d[2]), std::min(255, outA)));
}

// Texture coordinates are stepped across a span in texel units with 16 fraction bits; texel
// centres sit at whole numbers. Clamping the coordinate to the first and last centre gives
// clamp-to-edge sampling.
constexpr int kUvBits = 16;
constexpr double kUvOne = 1 << kUvBits;

std::int64_t ToUv(double texels) {
    double v = std::clamp(texels, -1e9, 1e9) * kUvOne;
    return static_cast<std::int64_t>(v >= 0 ? v + 0.5 : v - 0.5);
}

// The four texels around a point, weighted by the point's place between them (0..255 each way).
// With kPremultiply the texels are straight alpha and are premultiplied first.
#if PLAYMAP_SOFTWARE_RENDERER_SSE2
// Channels of both texels of a row side by side as 16-bit pairs: r0 r1 g0 g1 b0 b1 a0 a1.
[[gnu::always_inline]] inline __m128i RowPairs(std::uint32_t left, std::uint32_t right) {
    return _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(left)),
                                               _mm_cvtsi32_si128(static_cast<int>(right))),
                             _mm_setzero_si128());
}

// Colour times alpha / 255 for the pairs of RowPairs (alpha itself stays).
[[gnu::always_inline]] inline __m128i PremultiplyPairs(__m128i pairs) {
    const __m128i alphaLanes = _mm_set_epi32(-1, 0, 0, 0);
    __m128i alpha = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(pairs, alpha), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

template <bool kPremultiply>
[[gnu::always_inline]] inline std::uint32_t Bilinear(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10,
                                                     std::uint32_t p11, std::uint32_t wx, std::uint32_t wy) {
    const __m128i zero = _mm_setzero_si128();
    __m128i top = RowPairs(p00, p01);
    __m128i bottom = RowPairs(p10, p11);
    if constexpr (kPremultiply) {
        top = PremultiplyPairs(top);
        bottom = PremultiplyPairs(bottom);
    }
    __m128i across = _mm_set1_epi32(static_cast<int>(wx << 16 | (256 - wx)));
    // Each row sum is at most 255 * 256; halved it fits a signed 16-bit lane.
    __m128i t = _mm_srli_epi32(_mm_madd_epi16(top, across), 1);
    __m128i b = _mm_srli_epi32(_mm_madd_epi16(bottom, across), 1);
    __m128i rows = _mm_packs_epi32(t, b);
    __m128i pairs = _mm_unpacklo_epi16(rows, _mm_srli_si128(rows, 8));
    __m128i down = _mm_set1_epi32(static_cast<int>(wy << 16 | (256 - wy)));
    __m128i sum = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, down), _mm_set1_epi32(1 << 14)), 15);
    __m128i packed = _mm_packus_epi16(_mm_packs_epi32(sum, zero), zero);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
}
#else
template <bool kPremultiply>
[[gnu::always_inline]] inline std::uint32_t Bilinear(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10,
                                                     std::uint32_t p11, std::uint32_t wx, std::uint32_t wy) {
    if constexpr (kPremultiply) {
        p00 = Premultiply(p00);
        p01 = Premultiply(p01);
        p10 = Premultiply(p10);
        p11 = Premultiply(p11);
    }
    // The same arithmetic as the SSE2 version, so both give identical pictures.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        auto ch = [shift](std::uint32_t p) { return (p >> shift) & 0xFF; };
        std::uint32_t top = (ch(p00) * (256 - wx) + ch(p01) * wx) >> 1;
        std::uint32_t bottom = (ch(p10) * (256 - wx) + ch(p11) * wx) >> 1;
        std::uint32_t v = (top * (256 - wy) + bottom * wy + (1 << 14)) >> 15;
        out |= std::min<std::uint32_t>(v, 255) << shift;
    }
    return out;
}
#endif

// Bilinear sample with premultiplied filtering; the result is premultiplied.
[[gnu::always_inline]] inline std::uint32_t Sample(const TextureView& tex, std::int64_t u, std::int64_t v) {
    std::int64_t cu = std::clamp<std::int64_t>(u, 0, tex.maxU), cv = std::clamp<std::int64_t>(v, 0, tex.maxV);
    int x0 = static_cast<int>(cu >> kUvBits), y0 = static_cast<int>(cv >> kUvBits);
    std::uint32_t wx = static_cast<std::uint32_t>(cu >> (kUvBits - 8)) & 0xFF;
    std::uint32_t wy = static_cast<std::uint32_t>(cv >> (kUvBits - 8)) & 0xFF;
    int dx = x0 + 1 < tex.width ? 4 : 0;
    std::size_t dy = y0 + 1 < tex.height ? static_cast<std::size_t>(tex.width) * 4 : 0;
    const std::uint8_t* p = tex.pixels + (static_cast<std::size_t>(y0) * tex.width + x0) * 4;
    std::uint32_t p00 = Load(p), p01 = Load(p + dx);
    std::uint32_t p10 = Load(p + dy), p11 = Load(p + dy + dx);
    if (((p00 & p01 & p10 & p11) >> 24) == 255) return Bilinear<false>(p00, p01, p10, p11, wx, wy);
    if (((p00 | p01 | p10 | p11) >> 24) == 0) return 0;
    return Bilinear<true>(p00, p01, p10, p11, wx, wy);
}

// A premultiplied texel times a premultiplied colour given in 0..256 per channel.
[[gnu::always_inline]] inline std::uint32_t Modulate(std::uint32_t t, int cr, int cg, int cb, int ca) {
    auto ch = [](std::uint32_t v, int c) { return (static_cast<int>(v & 0xFF) * c + 128) >> 8; };
    return Pack(ch(t, cr), ch(t >> 8, cg), ch(t >> 16, cb), ch(t >> 24, ca));
}

// Per-triangle shading inputs.
struct Shading {
    Plane u, v;          // texel units
    Plane r, g, b, a;    // straight colour, already clamped
    int cr, cg, cb, ca;  // constant colour, premultiplied, 0..256 (textured) or 0..255 (not)
};

template <bool kTextured, bool kVarying>
void ShadeSpan(const Target& t, const Shading& s, int y, int x0, int x1) {
    std::uint8_t* d = t.pixels + (static_cast<std::size_t>(y) * t.width + x0) * 4;
    std::int64_t u = 0, v = 0, du = 0, dv = 0;
    float r = 0, g = 0, b = 0, a = 0;
    if constexpr (kTextured) {
        u = ToUv(s.u.AtExact(x0, y));
        v = ToUv(s.v.AtExact(x0, y));
        du = ToUv(s.u.dx);
        dv = ToUv(s.v.dx);
    }
    if constexpr (kVarying) {
        r = s.r.At(x0, y);
        g = s.g.At(x0, y);
        b = s.b.At(x0, y);
        a = s.a.At(x0, y);
    }
    [[maybe_unused]] const float dr = s.r.StepX(), dg = s.g.StepX(), db = s.b.StepX(), da = s.a.StepX();
    const bool white = s.cr == 256 && s.cg == 256 && s.cb == 256 && s.ca == 256;
    const std::uint32_t flat =
        Pack(std::min(s.cr, 255), std::min(s.cg, 255), std::min(s.cb, 255), std::min(s.ca, 255));
    for (int x = x0; x < x1; ++x, d += 4) {
        int cr = s.cr, cg = s.cg, cb = s.cb, ca = s.ca;
        if constexpr (kVarying) {
            constexpr float kScale = kTextured ? 256.0f : 255.0f;
            float pa = Clamp01(a) * kScale;
            cr = static_cast<int>(Clamp01(r) * pa + 0.5f);
            cg = static_cast<int>(Clamp01(g) * pa + 0.5f);
            cb = static_cast<int>(Clamp01(b) * pa + 0.5f);
            ca = static_cast<int>(pa + 0.5f);
            r += dr;
            g += dg;
            b += db;
            a += da;
        }
        if constexpr (kTextured) {
            std::uint32_t texel = Sample(t.texture, u, v);
            u += du;
            v += dv;
            if (kVarying || !white) texel = Modulate(texel, cr, cg, cb, ca);
            BlendOver(d, texel);
        } else if constexpr (kVarying) {
            BlendOver(d, Pack(cr, cg, cb, ca));
        } else {
            BlendOver(d, flat);
        }
    }
}

void FillSpan(const Target& t, const Shading& s, int y, int x0, int x1) {
    const std::uint32_t word = Pack(s.cr, s.cg, s.cb, 255);
    std::uint8_t* d = t.pixels + (static_cast<std::size_t>(y) * t.width + x0) * 4;
    for (int x = x0; x < x1; ++x, d += 4) Store(d, word);
}

using SpanFn = void (*)(const Target&, const Shading&, int, int, int);

// One edge from a to b of a triangle wound so that its inside is where the edge function is positive.
struct Edge {
    std::int64_t ax, ay, bx, by;
    std::int64_t bias;  // 0 on top and left edges (their centres are drawn), 1 elsewhere
    std::int64_t stepX;
    double inverseStep = 0;  // 1 / stepX, for a first guess of where a row crosses the edge

    Edge(std::int64_t ax_, std::int64_t ay_, std::int64_t bx_, std::int64_t by_)
        : ax(ax_), ay(ay_), bx(bx_), by(by_) {
        std::int64_t dx = bx - ax, dy = by - ay;
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        bias = topLeft ? 0 : 1;
        stepX = -dy * kSub;
        if (stepX != 0) inverseStep = 1.0 / static_cast<double>(stepX);
    }
    // Edge function at the centre of pixel (0, y).
    std::int64_t AtRow(int y) const {
        std::int64_t py = y * kSub + kHalf;
        return (bx - ax) * (py - ay) - (by - ay) * (kHalf - ax);
    }
    // Narrows [lo, hi) to the pixels of row y on the inner side of the edge. The crossing is guessed
    // in floating point and then settled exactly with the integer edge function.
    void Narrow(int y, std::int64_t& lo, std::int64_t& hi) const {
        if (lo >= hi) return;
        std::int64_t e = AtRow(y) - bias;  // inside: e + x * stepX >= 0
        auto inside = [&](std::int64_t x) { return e + x * stepX >= 0; };
        if (stepX == 0) {
            if (e < 0) hi = lo;
            return;
        }
        double guess = std::clamp(-static_cast<double>(e) * inverseStep, static_cast<double>(lo),
                                  static_cast<double>(hi));
        std::int64_t x = static_cast<std::int64_t>(guess);  // within [lo, hi], so it converts safely
        if (stepX > 0) {  // inside from the crossing rightwards: find the first inside pixel
            while (x < hi && !inside(x)) ++x;
            while (x > lo && inside(x - 1)) --x;
            lo = x;
        } else {  // inside up to the crossing: find the first outside pixel
            while (x > lo && !inside(x - 1)) --x;
            while (x < hi && inside(x)) ++x;
            hi = x;
        }
    }
};

void DrawTriangle(const Target& t, const DrawVertex& va, const DrawVertex& vb, const DrawVertex& vc) {
    const DrawVertex* v[3] = {&va, &vb, &vc};
    std::int64_t fx[3], fy[3];
    for (int i = 0; i < 3; ++i) {
        float x = v[i]->position.x, y = v[i]->position.y;
        if (!(std::fabs(x) < kMaxCoordinate) || !(std::fabs(y) < kMaxCoordinate)) return;
        fx[i] = std::llround(static_cast<double>(x) * kSub);
        fy[i] = std::llround(static_cast<double>(y) * kSub);
    }
    std::int64_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fy[1] - fy[0]) * (fx[2] - fx[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(fx[1], fx[2]);
        std::swap(fy[1], fy[2]);
        area = -area;
    }

    std::int64_t minX = std::min({fx[0], fx[1], fx[2]}), maxX = std::max({fx[0], fx[1], fx[2]});
    std::int64_t minY = std::min({fy[0], fy[1], fy[2]}), maxY = std::max({fy[0], fy[1], fy[2]});
    int rowBegin = static_cast<int>(std::max<std::int64_t>(t.bounds.y0, CeilDiv(minY - kHalf, kSub)));
    int rowEnd = static_cast<int>(std::min<std::int64_t>(t.bounds.y1, FloorDiv(maxY - kHalf, kSub) + 1));
    std::int64_t colBegin = std::max<std::int64_t>(t.bounds.x0, CeilDiv(minX - kHalf, kSub));
    std::int64_t colEnd = std::min<std::int64_t>(t.bounds.x1, FloorDiv(maxX - kHalf, kSub) + 1);
    if (rowBegin >= rowEnd || colBegin >= colEnd) return;

    const Edge edges[3] = {Edge(fx[1], fy[1], fx[2], fy[2]), Edge(fx[2], fy[2], fx[0], fy[0]),
                           Edge(fx[0], fy[0], fx[1], fy[1])};

    // Attribute planes over the snapped positions.
    double px[3], py[3];
    for (int i = 0; i < 3; ++i) {
        px[i] = static_cast<double>(fx[i]) / kSub;
        py[i] = static_cast<double>(fy[i]) / kSub;
    }
    double areaPx = static_cast<double>(area) / (kSub * kSub);
    Color c[3];
    for (int i = 0; i < 3; ++i) c[i] = v[i]->color.Clamped();
    bool varying = !(c[0] == c[1] && c[1] == c[2]);
    bool textured = t.texture.pixels != nullptr;

    Shading s{};
    if (textured) {
        float us[3], vs[3];
        for (int i = 0; i < 3; ++i) {
            us[i] = v[i]->uv.x * static_cast<float>(t.texture.width) - 0.5f;
            vs[i] = v[i]->uv.y * static_cast<float>(t.texture.height) - 0.5f;
        }
        s.u = MakePlane(px, py, us, areaPx);
        s.v = MakePlane(px, py, vs, areaPx);
    }
    if (varying) {
        float ch[4][3];
        for (int i = 0; i < 3; ++i) {
            ch[0][i] = c[i].r;
            ch[1][i] = c[i].g;
            ch[2][i] = c[i].b;
            ch[3][i] = c[i].a;
        }
        s.r = MakePlane(px, py, ch[0], areaPx);
        s.g = MakePlane(px, py, ch[1], areaPx);
        s.b = MakePlane(px, py, ch[2], areaPx);
        s.a = MakePlane(px, py, ch[3], areaPx);
    } else {
        float scale = textured ? 256.0f : 255.0f;
        float pa = c[0].a * scale;
        s.cr = static_cast<int>(c[0].r * pa + 0.5f);
        s.cg = static_cast<int>(c[0].g * pa + 0.5f);
        s.cb = static_cast<int>(c[0].b * pa + 0.5f);
        s.ca = static_cast<int>(pa + 0.5f);
        if (s.ca == 0) return;
    }

    SpanFn shade;
    if (textured) {
        shade = varying ? ShadeSpan<true, true> : ShadeSpan<true, false>;
    } else if (varying) {
        shade = ShadeSpan<false, true>;
    } else {
        shade = s.ca == 255 ? FillSpan : ShadeSpan<false, false>;
    }

    for (int y = rowBegin; y < rowEnd; ++y) {
        std::int64_t lo = colBegin, hi = colEnd;
        for (const Edge& e : edges) e.Narrow(y, lo, hi);
        if (lo >= hi) continue;
        int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
        if (t.clipMode == ClipMode::Outside && y >= t.clip.y0 && y < t.clip.y1) {
            int leftEnd = std::min(x1, t.clip.x0);
            if (x0 < leftEnd) shade(t, s, y, x0, leftEnd);
            int rightBegin = std::max(x0, t.clip.x1);
            if (rightBegin < x1) shade(t, s, y, rightBegin, x1);
        } else {
            shade(t, s, y, x0, x1);
        }
    }
}

}  // namespace

void ClearImage(Image& target, Color clear) {
    if (target.Empty() || target.pixels.size() < static_cast<std::size_t>(target.width) * target.height * 4)
        return;
    std::uint8_t px[4] = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
    std::size_t count = static_cast<std::size_t>(target.width) * target.height;
    std::uint8_t* d = target.pixels.data();
    for (std::size_t i = 0; i < count; ++i, d += 4) std::memcpy(d, px, 4);
}

void RenderSoftware(const DrawList& list, const TextureStore& textures, Image& target, Color clear) {
    if (target.Empty() || target.pixels.size() < static_cast<std::size_t>(target.width) * target.height * 4)
        return;
    ClearImage(target, clear);

    Target t;
    t.pixels = target.pixels.data();
    t.width = target.width;
    t.height = target.height;
    const std::size_t vertexCount = list.vertices.size();
    const std::size_t indexCount = list.indices.size();

    for (const DrawCommand& cmd : list.commands) {
        t.texture = {};
        const TextureStore::Entry* e = textures.Get(cmd.texture);
        if (e) {
            const Image& img = e->image;
            if (!img.Empty() && img.pixels.size() >= static_cast<std::size_t>(img.width) * img.height * 4)
                t.texture = {img.pixels.data(), img.width, img.height,
                             static_cast<std::int64_t>(img.width - 1) << kUvBits,
                             static_cast<std::int64_t>(img.height - 1) << kUvBits};
        }
        // A picture without pixels (its page not loaded) draws nothing, not a plain colour.
        if (e && e->picture && !t.texture.pixels) continue;
        t.clipMode = cmd.clipMode;
        t.clip = ToPixelRect(cmd.clipRect);
        t.bounds = {0, 0, t.width, t.height};
        if (cmd.clipMode == ClipMode::Inside) {
            t.bounds.x0 = std::max(t.bounds.x0, t.clip.x0);
            t.bounds.y0 = std::max(t.bounds.y0, t.clip.y0);
            t.bounds.x1 = std::min(t.bounds.x1, t.clip.x1);
            t.bounds.y1 = std::min(t.bounds.y1, t.clip.y1);
            if (t.bounds.x0 >= t.bounds.x1 || t.bounds.y0 >= t.bounds.y1) continue;
        }

        std::size_t first = cmd.firstIndex;
        std::size_t end = std::min<std::size_t>(first + cmd.indexCount, indexCount);
        for (std::size_t i = first; i + 3 <= end; i += 3) {
            std::uint32_t a = list.indices[i], b = list.indices[i + 1], c = list.indices[i + 2];
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
            DrawTriangle(t, list.vertices[a], list.vertices[b], list.vertices[c]);
        }
    }
}

}  // namespace engine
