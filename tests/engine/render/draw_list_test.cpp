#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/fill_area.h"
#include "engine/render/software_renderer.h"

namespace engine {
namespace {

constexpr int kW = 40;
constexpr int kH = 30;

void AddRect(DrawList& list, float x, float y, float w, float h, TextureId tex = kNoTexture,
             ClipMode clip = ClipMode::None, Rect clipRect = {}) {
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(tex, corners, uvs, Color::White(), clip, clipRect);
}

// A texture whose every texel differs, so a shifted texture coordinate shows.
TextureId GradientTexture(TextureStore& store) {
    Image img;
    img.Resize(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 16);
            p[1] = static_cast<std::uint8_t>(y * 16);
            p[2] = static_cast<std::uint8_t>((x + y) * 8);
            p[3] = 255;
        }
    return store.Add("gradient", img);
}

Image Render(const DrawList& list, const TextureStore& store) {
    Image img;
    img.Resize(kW, kH);
    RenderSoftware(list, store, img, {0, 0, 0, 1});
    return img;
}

struct CullCase {
    const char* what;
    float x, y, w, h;
    bool kept;
};

TEST(DrawListTest, LeavesOutWhatLiesWhollyOutsideTheTarget) {
    const CullCase cases[] = {
        {"inside", 5, 5, 10, 10, true},
        {"across the left edge", -5, 5, 10, 10, true},
        {"left of it", -20, 5, 10, 10, false},
        {"right of it", 45, 5, 10, 10, false},
        {"above it", 5, -15, 10, 10, false},
        {"below it", 5, 31, 10, 10, false},
        {"touching the right edge only", 40, 5, 10, 10, false},
    };
    for (const CullCase& c : cases) {
        DrawList list;
        list.SetTarget(kW, kH);
        AddRect(list, c.x, c.y, c.w, c.h);
        EXPECT_EQ(!list.commands.empty(), c.kept) << c.what;
    }
    // Without a target everything goes in (lists made by hand).
    DrawList all;
    AddRect(all, -20, 5, 10, 10);
    EXPECT_EQ(all.commands.size(), 1u);
    // Triangles are left out as a batch when all of them lie outside.
    const DrawVertex verts[3] = {{{-30, 0}, {0, 0}, Color::White()},
                                 {{-20, 0}, {1, 0}, Color::White()},
                                 {{-25, 9}, {0, 1}, Color::White()}};
    const std::uint32_t idx[3] = {0, 1, 2};
    DrawList tris;
    tris.SetTarget(kW, kH);
    tris.AddTriangles(kNoTexture, verts, 3, idx, 3);
    EXPECT_TRUE(tris.commands.empty());
}

// A backdrop larger than the view (and one drawn inside a mask) is cut to what can be seen: it
// submits no more than it fills, and the picture is the same as when drawn whole.
TEST(DrawListTest, CutsAnUprightQuadToTheViewWithTheSamePicture) {
    TextureStore store;
    const TextureId tex = GradientTexture(store);
    struct Case {
        const char* what;
        ClipMode clip;
        Rect clipRect;
    };
    for (const Case& c :
         {Case{"the target", ClipMode::None, {}}, Case{"a mask", ClipMode::Inside, {8, 6, 20, 12}}}) {
        SCOPED_TRACE(c.what);
        DrawList whole, cut;
        cut.SetTarget(kW, kH);
        AddRect(whole, -37, -21, 120, 90, tex, c.clip, c.clipRect);
        AddRect(cut, -37, -21, 120, 90, tex, c.clip, c.clipRect);
        const double visible = c.clip == ClipMode::None ? double(kW) * kH : 20.0 * 12.0;
        EXPECT_NEAR(SubmittedPixels(cut), visible, 1e-3);
        EXPECT_GT(SubmittedPixels(whole), 5 * visible);
        const Image a = Render(whole, store), b = Render(cut, store);
        int worst = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
        EXPECT_LE(worst, 1) << "the cut changes the picture";
    }
    // A mirrored quad (corners given right to left) is cut the same way.
    DrawList mirrored;
    mirrored.SetTarget(kW, kH);
    const Vec2 corners[4] = {{60, -10}, {-20, -10}, {-20, 50}, {60, 50}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mirrored.AddQuad(tex, corners, uvs, Color::White());
    EXPECT_NEAR(SubmittedPixels(mirrored), double(kW) * kH, 1e-3);
    EXPECT_NEAR(mirrored.vertices[0].uv.x, 0.25f, 1e-5);  // x = 40 is a quarter of the way from 60 to -20
}

}  // namespace
}  // namespace engine
