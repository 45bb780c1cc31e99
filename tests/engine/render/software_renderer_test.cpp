/*
 * Pins down the exact pixels the software renderer produces, including which pixels a shape
 * covers, how texels are filtered and how colours are tinted and blended. The helpers build a draw
 * list from rectangles and small textures, render it into a fresh image and compare single pixels
 * with values worked out by hand. Coverage is decided at pixel centres, half a pixel in from the
 * corner, and most expected numbers follow from that. A tolerance of 0 marks results that must be
 * exact; larger ones leave room for rounding to 8 bits.
 */
#include "engine/render/software_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr int kW = 64;
constexpr int kH = 48;

using Rgba = std::array<int, 4>;

// The bytes are widened to int so that failure messages print numbers instead of characters and
// differences can go below zero.
Rgba PixelAt(const Image& img, int x, int y) {
    const std::uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// A failure prints the whole pixel along with the channel that missed, since one wrong channel
// seldom explains itself.
void ExpectNear(const Rgba& got, const Rgba& want, int tolerance, const char* what) {
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(got[c], want[c], tolerance) << what << " channel " << c << " got " << got[0] << ","
                                                << got[1] << "," << got[2] << "," << got[3];
}

// Corners run clockwise from the top left with y pointing down, and the texture coordinates follow
// the same order. uv0 and uv1 belong to the top left and bottom right and may go outside 0 to 1 to
// test clamping.
void AddRect(DrawList& list, float x, float y, float w, float h, Color color, TextureId tex = kNoTexture,
             ClipMode clip = ClipMode::None, Rect clipRect = {}, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    list.AddQuad(tex, corners, uvs, color, clip, clipRect);
}

Image Render(const DrawList& list, const TextureStore& store, Color clear, int w = kW, int h = kH) {
    Image img;
    img.Resize(w, h);
    RenderSoftware(list, store, img, clear);
    return img;
}

// Texels are listed row by row. The list must hold at least w * h entries with channels from 0 to
// 255, as neither is checked here.
Image MakeTexture(int w, int h, const std::vector<Rgba>& texels) {
    Image img;
    img.Resize(w, h);
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) img.pixels[i * 4 + c] = static_cast<std::uint8_t>(texels[i][c]);
    return img;
}

TEST(SoftwareRenderer, ClearsAndDrawsLaterCommandsOverEarlierOnes) {
    TextureStore store;
    DrawList list;
    // The first rectangle covers columns 8 to 31 and rows 8 to 23, the second columns 20 to 43 and
    // rows 12 to 27, so (25, 15) lies in both and the later one must show.
    AddRect(list, 8, 8, 24, 16, {1, 0, 0, 1});
    AddRect(list, 20, 12, 24, 16, {0, 0, 1, 1});
    Image img = Render(list, store, {0, 1, 0, 1});
    ExpectNear(PixelAt(img, 0, 0), {0, 255, 0, 255}, 0, "clear");
    ExpectNear(PixelAt(img, 10, 10), {255, 0, 0, 255}, 0, "first only");
    ExpectNear(PixelAt(img, 25, 15), {0, 0, 255, 255}, 0, "overlap shows the later");
    ExpectNear(PixelAt(img, 40, 26), {0, 0, 255, 255}, 0, "second only");
    // Integer-aligned rectangles cover exactly their pixels.
    ExpectNear(PixelAt(img, 7, 8), {0, 255, 0, 255}, 0, "left of first");
    ExpectNear(PixelAt(img, 8, 7), {0, 255, 0, 255}, 0, "above first");
    // The left and top edges belong to a rectangle, the right and bottom ones do not: 20 + 24 = 44
    // is the first column outside, and 12 + 16 = 28 the first row.
    ExpectNear(PixelAt(img, 44, 20), {0, 255, 0, 255}, 0, "right of second");
    ExpectNear(PixelAt(img, 43, 28), {0, 255, 0, 255}, 0, "below second");
    ExpectNear(PixelAt(img, 43, 27), {0, 0, 255, 255}, 0, "last pixel of second");
}

TEST(SoftwareRenderer, TintsTexelsByTheClampedVertexColour) {
    struct Case {
        Color tint;
        Rgba texel;
        Rgba want;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {{0.5f, 1, 0.25f, 1}, {200, 100, 40, 255}, {100, 100, 10, 255}},
        {{2, -1, 0.5f, 3}, {200, 100, 40, 255}, {200, 0, 20, 255}},  // clamped to 1, 0, 0.5, 1
        {{0.5f, 0.5f, 0.5f, 1}, {255, 255, 255, 255}, {128, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        TextureStore store;
        // The four texels are equal, so filtering cannot alter the colour and the result depends
        // on the tint alone.
        TextureId tex = store.Add("t", MakeTexture(2, 2, {c.texel, c.texel, c.texel, c.texel}));
        DrawList list;
        AddRect(list, 0, 0, kW, kH, c.tint, tex);
        Image img = Render(list, store, {0, 0, 0, 1});
        ExpectNear(PixelAt(img, 30, 20), c.want, 1, "tinted texel");
    }
    // Without a texture (or with one the store does not know) the vertex colour alone is drawn.
    for (TextureId id : {kNoTexture, TextureId{42}}) {
        TextureStore store;
        DrawList list;
        // The store is empty, so id 42 is unknown to it. The tint becomes 0.2 * 255 = 51 and 0.4 *
        // 255 = 102, and 1.5 is clamped to 1, giving 255.
        AddRect(list, 0, 0, kW, kH, {0.2f, 0.4f, 1.5f, 1}, id);
        ExpectNear(PixelAt(Render(list, store, {0, 0, 0, 1}), 5, 5), {51, 102, 255, 255}, 1, "colour only");
    }
}

TEST(SoftwareRenderer, BlendsStraightAlphaOver) {
    struct Case {
        Color clear;
        Color first;   // drawn over the clear colour
        Color second;  // then this over it (alpha 0 = not drawn)
        Rgba want;
    };
    // The resulting alpha is the source's plus what it lets through of the target's, and the
    // colour is divided by that alpha again. Half-transparent red on a fully clear target
    // therefore stays at 255 red with alpha 128, instead of darkening to 128 red. On an opaque
    // target the division changes nothing: quarter black over white leaves 0.75 * 255 = 191.
    const Case cases[] = {
        {{0, 0, 1, 1}, {1, 0, 0, 0.5f}, {0, 0, 0, 0}, {128, 0, 127, 255}},
        {{1, 1, 1, 1}, {0, 0, 0, 0.25f}, {0, 0, 0, 0}, {191, 191, 191, 255}},
        {{0, 0, 0, 0}, {1, 0, 0, 0.5f}, {0, 0, 0, 0}, {255, 0, 0, 128}},
        // 0.5 green over 0.5 red on a clear target: alpha 0.75, colour (1/3 red, 2/3 green).
        {{0, 0, 0, 0}, {1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {85, 170, 0, 191}},
        {{0.2f, 0.4f, 0.6f, 1}, {1, 1, 1, 0}, {0, 0, 0, 0}, {51, 102, 153, 255}},
    };
    for (const Case& c : cases) {
        TextureStore store;
        DrawList list;
        AddRect(list, 4, 4, 40, 30, c.first);
        if (c.second.a > 0) AddRect(list, 4, 4, 40, 30, c.second);
        Image img = Render(list, store, c.clear);
        ExpectNear(PixelAt(img, 20, 20), c.want, 2, "blended");
    }
}

TEST(SoftwareRenderer, ClipsInsideAndOutsideTheRectangle) {
    const Rect clip{10.2f, 8.0f, 20.0f, 16.0f};  // centres x 10.5..29.5 fall inside: columns 10..29
    for (ClipMode mode : {ClipMode::Inside, ClipMode::Outside, ClipMode::None}) {
        TextureStore store;
        DrawList list;
        // The rectangle reaches 5 pixels past the target on each side, so a pixel left black can
        // only be the work of the clip.
        AddRect(list, -5, -5, kW + 10, kH + 10, {1, 1, 1, 1}, kNoTexture, mode, clip);
        Image img = Render(list, store, {0, 0, 0, 1});
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                bool inRect = x >= 10 && x < 30 && y >= 8 && y < 24;
                // In Inside mode a pixel is wanted when it lies in the rectangle, in Outside mode
                // when it does not. Comparing the two booleans covers both.
                bool want = mode == ClipMode::None || (mode == ClipMode::Inside) == inRect;
                ASSERT_EQ(PixelAt(img, x, y)[0], want ? 255 : 0) << "pixel " << x << "," << y;
            }
        }
    }
}

// Whether p is inside the convex polygon (clockwise in y-down pixels), and its distance to the border.
double SignedInside(const Vec2* poly, int n, Vec2 p) {
    // Takes the smallest signed distance to the edges, positive inside. That holds for convex
    // shapes with corners in the stated order, and no edge may have zero length because its length
    // divides. For the edge from (0, 0) to (10, 0) and the point (5, 3), the cross product is 10 *
    // 3 = 30, and 30 / 10 = 3 pixels inside.
    double d = std::numeric_limits<double>::max();
    for (int i = 0; i < n; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % n];
        double ex = b.x - a.x, ey = b.y - a.y;
        double cross = ex * (p.y - a.y) - ey * (p.x - a.x);
        d = std::min(d, cross / std::sqrt(ex * ex + ey * ey));
    }
    return d;
}

TEST(SoftwareRenderer, CoversARotatedQuadByPixelCentres) {
    for (float degrees : {0.0f, 17.0f, 30.0f, 45.0f, 110.0f}) {
        Affine2D m = Affine2D::TRS({31.3f, 23.7f}, degrees, {1, 1});
        Vec2 corners[4] = {m.Apply({-12, -9}), m.Apply({12, -9}), m.Apply({12, 9}), m.Apply({-12, 9})};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        TextureStore store;
        DrawList list;
        list.AddQuad(kNoTexture, corners, uvs, {1, 1, 1, 1});
        Image img = Render(list, store, {0, 0, 0, 1});
        int covered = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                bool drawn = PixelAt(img, x, y)[0] == 255;
                covered += drawn;
                double inside = SignedInside(corners, 4, {x + 0.5f, y + 0.5f});
                // Centres within a hundredth of a pixel of the border may fall either way, as
                // rounding in the corner positions decides them.
                if (std::fabs(inside) > 0.01) {
                    ASSERT_EQ(drawn, inside > 0) << degrees << " deg at " << x << "," << y;
                }
            }
        }
        // Turning keeps the area, so the number of covered pixels stays near 24 * 18 = 432. The
        // margin allows for centres gained and lost along the border.
        EXPECT_NEAR(covered, 24 * 18, 12) << degrees;
    }
}

TEST(SoftwareRenderer, AdjacentTrianglesNeitherOverlapNorLeaveCracks) {
    // A jittered grid of half-transparent quads (two triangles each); every covered pixel must show
    // exactly one layer. Some shared corners sit exactly on pixel centres to exercise the tie rule.
    constexpr int kCells = 5;
    Vec2 grid[kCells + 1][kCells + 1];
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            // The remainders minus 2 run from -2 to 2, so a corner moves by at most 0.74 across
            // and 0.58 down. That is small against cells of 11 by 8, so the quads keep their shape
            // and do not fold over.
            float jx = ((i * 7 + j * 3) % 5 - 2) * 0.37f, jy = ((i * 2 + j * 5) % 5 - 2) * 0.29f;
            bool onCentre = (i + j) % 3 == 0;
            grid[j][i] = onCentre ? Vec2{4.5f + i * 11.0f, 2.5f + j * 8.0f}
                                  : Vec2{4 + i * 11.0f + jx, 2 + j * 8.0f + jy};
        }
    TextureStore store;
    DrawList list;
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            const Vec2 q[4] = {grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i]};
            // Half alpha makes the number of layers readable from one pixel: on black, one layer
            // gives 0.5 * 255, about 128, and a second would halve the remaining distance to 255.
            // Opaque quads would hide an overlap.
            list.AddQuad(kNoTexture, q, uvs, {1, 1, 1, 0.5f});
        }
    // The outer corners are moved as well, so the check stays a few pixels inside: rows 5 to 39
    // and columns 7 to 55.
    Image img = Render(list, store, {0, 0, 0, 1});
    // Pixels well inside the grid's outline: exactly one layer (128), never 0 (crack) or 191 (twice).
    for (int y = 5; y < 2 + kCells * 8 - 2; ++y)
        for (int x = 7; x < 4 + kCells * 11 - 3; ++x) ASSERT_EQ(PixelAt(img, x, y)[0], 128) << x << "," << y;
}

TEST(SoftwareRenderer, SamplesTexelCentresExactlyAndFiltersBetweenThem) {
    // No two texels are alike, so a shifted, flipped or swapped lookup gives a wrong colour.
    const std::vector<Rgba> texels = {{255, 0, 0, 255},   {0, 255, 0, 255},     {0, 0, 255, 255},
                                      {255, 255, 0, 255}, {0, 255, 255, 255},   {255, 0, 255, 255},
                                      {10, 20, 30, 255},  {200, 150, 100, 255}, {1, 2, 3, 255},
                                      {4, 5, 6, 255},     {7, 8, 9, 255},       {90, 80, 70, 255}};
    TextureStore store;
    TextureId tex = store.Add("grid", MakeTexture(4, 3, texels));
    {
        DrawList list;
        // The first pixel centre lies 0.5 of 4 pixels in, so u = 0.125 and the texel position is
        // 0.125 * 4 - 0.5 = 0. Its neighbour gets no weight, which is why the match can be exact.
        AddRect(list, 10, 20, 4, 3, {1, 1, 1, 1}, tex);  // one pixel per texel
        Image img = Render(list, store, {0, 0, 0, 1});
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                ExpectNear(PixelAt(img, 10 + x, 20 + y), texels[y * 4 + x], 0, "texel centre");
    }
    {
        // Two texels stretched over 8 pixels: centres map to texel x = (px + 0.5) / 4 - 0.5.
        TextureId pair = store.Add("pair", MakeTexture(2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}}));
        DrawList list;
        AddRect(list, 0, 0, 8, 4, {1, 1, 1, 1}, pair);
        // Beyond the texture (uv -1..2) clamps to the edge texels.
        AddRect(list, 0, 10, 12, 4, {1, 1, 1, 1}, pair, ClipMode::None, {}, {-1, 0}, {2, 1});
        Image img = Render(list, store, {0, 0, 1, 1});
        // Pixel 2 maps to 2.5 / 4 - 0.5 = 0.125, which gives 0.125 * 255, about 32. Pixels 0 and 1
        // map below 0 and pixels 6 and 7 above 1, so they take the edge texels unmixed.
        const int want[8] = {0, 0, 32, 96, 159, 223, 255, 255};
        for (int x = 0; x < 8; ++x) EXPECT_NEAR(PixelAt(img, x, 1)[0], want[x], 1) << "bilinear at " << x;
        // Here u runs from -1 to 2 over 12 pixels, a quarter per pixel. Columns 0 to 3 lie below 0
        // and columns 8 to 11 above 1; wrapping round would bring back the other texel there.
        for (int x : {0, 1, 2, 3}) EXPECT_EQ(PixelAt(img, x, 11)[0], 0) << "clamped left " << x;
        for (int x : {8, 9, 10, 11}) EXPECT_EQ(PixelAt(img, x, 11)[0], 255) << "clamped right " << x;
    }
    {
        // Filtering weighs colour by alpha: between opaque red and a fully transparent blue texel lies
        // half-transparent red, with no blue (or dark) fringe.
        TextureId edge = store.Add("edge", MakeTexture(2, 1, {{255, 0, 0, 255}, {0, 0, 255, 0}}));
        DrawList list;
        AddRect(list, 0, 0, 2, 1, {1, 1, 1, 1}, edge, ClipMode::None, {}, {0.25f, 0}, {0.75f, 1});
        // The white background makes a fringe visible. Pixel 0 has alpha 0.75, so pure red lets
        // through 0.25 * 255, about 64, of green and blue. Mixing the colours without regard to
        // alpha would give about 207 red and 112 blue instead.
        Image img = Render(list, store, {1, 1, 1, 1});
        // Pixel 0 samples u = 0.375 (texel 0.25), pixel 1 u = 0.625 (texel 0.75).
        ExpectNear(PixelAt(img, 0, 0), {255, 64, 64, 255}, 2, "mostly red");
        ExpectNear(PixelAt(img, 1, 0), {255, 191, 191, 255}, 2, "mostly clear");
    }
}

TEST(SoftwareRenderer, InterpolatesVertexColours) {
    const DrawVertex verts[4] = {{{0, 0}, {0, 0}, {1, 0, 0, 1}},
                                 {{64, 0}, {1, 0}, {0, 0, 1, 1}},
                                 {{64, 48}, {1, 1}, {0, 0, 1, 1}},
                                 {{0, 48}, {0, 1}, {1, 0, 0, 1}}};
    // The two triangles share the diagonal from the top left to the bottom right, and the gradient
    // must run across it without a step.
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    TextureStore store;
    DrawList list;
    list.AddTriangles(kNoTexture, verts, 4, idx, 6);
    Image img = Render(list, store, {0, 0, 0, 1});
    for (int x : {0, 16, 31, 32, 63}) {
        // Colour is taken at the pixel centre, so the ends are not quite pure: column 0 gives 253
        // red, column 16 gives (1 - 16.5 / 64) * 255, about 189.
        int red = static_cast<int>(std::lround((1.0 - (x + 0.5) / 64.0) * 255));
        // At column 16 the diagonal passes near row 12, so row 3 tests the upper triangle and row
        // 40 the lower, with the same colour expected from both.
        for (int y : {3, 40}) ExpectNear(PixelAt(img, x, y), {red, 0, 255 - red, 255}, 1, "gradient");
    }
}

TEST(SoftwareRenderer, SkipsBadInputWithoutCrashing) {
    TextureStore store;
    DrawList list;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const DrawVertex verts[3] = {{{nan, 0}, {}, {}}, {{10, 0}, {}, {}}, {{0, 10}, {}, {}}};
    // Index 7 points past the three vertices. Whichever step notices it, nothing may be read from
    // there.
    const std::uint32_t bad[3] = {0, 1, 7};
    list.AddTriangles(kNoTexture, verts, 3, bad, 3);
    const std::uint32_t withNan[3] = {0, 1, 2};
    list.AddTriangles(kNoTexture, verts, 3, withNan, 3);
    // Coordinates this large do not fit an int, so converting them to pixel bounds before limiting
    // them would be undefined behaviour in C++.
    const DrawVertex huge[3] = {{{-1e30f, -1e30f}, {}, {}}, {{1e30f, 0}, {}, {}}, {{0, 1e30f}, {}, {}}};
    list.AddTriangles(kNoTexture, huge, 3, withNan, 3);
    // This command is put into the list directly, past whatever AddTriangles does with its input,
    // so the renderer itself has to cope with a range of indices that does not exist.
    list.commands.push_back({kNoTexture, 1000, 30, ClipMode::None, {}});  // indices past the end
    Image img = Render(list, store, {0, 0, 0, 1});
    ExpectNear(PixelAt(img, 2, 2), {0, 0, 0, 255}, 0, "nothing drawn");
    // An image without pixels has nothing to clear or draw on, and the call must return with it
    // still empty.
    Image empty;
    RenderSoftware(list, store, empty, {1, 1, 1, 1});
    EXPECT_TRUE(empty.Empty());
}

}  // namespace
}  // namespace engine
