#include "backends/sdl/clip_bands.h"

#include <gtest/gtest.h>

#include <vector>

namespace sdlapp {
namespace {

// Outside clipping draws a command once per band: every pixel outside the kept rectangle must be
// covered exactly once (no gaps, no double blending) and none inside it.
TEST(ClipBandsTest, BandsTileTheTargetAroundTheClipRectangle) {
    constexpr int W = 20, H = 12;
    const engine::Rect rects[] = {
        {5, 3, 8, 4},           // well inside
        {0, 0, 6, 12},          // along the left edge, full height
        {14.4f, -3, 10, 6},     // past the top-right corner, fractional
        {4.6f, 2.5f, 0.3f, 5},  // rounds to zero width: nothing is kept
        {-10, -10, 50, 50},     // covers everything: nothing is drawn
        {30, 30, 5, 5},         // off the target: everything is drawn
        {0, 0, 20, 12},         // exactly the target
    };
    for (const engine::Rect& r : rects) {
        PixelRect in = ClipToPixels(r, W, H);
        PixelRect bands[4];
        int n = OutsideBands(r, W, H, bands);
        ASSERT_LE(n, 4);
        std::vector<int> cover(W * H, 0);
        for (int i = 0; i < n; ++i) {
            ASSERT_FALSE(bands[i].Empty());
            for (int y = bands[i].y; y < bands[i].y + bands[i].h; ++y)
                for (int x = bands[i].x; x < bands[i].x + bands[i].w; ++x) {
                    ASSERT_TRUE(x >= 0 && x < W && y >= 0 && y < H) << "band leaves the target";
                    ++cover[y * W + x];
                }
        }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool kept = x >= in.x && x < in.x + in.w && y >= in.y && y < in.y + in.h;
                EXPECT_EQ(cover[y * W + x], kept ? 0 : 1) << "rect " << r.x << "," << r.y << " " << r.width
                                                          << "x" << r.height << " at " << x << "," << y;
            }
    }
}

TEST(ClipBandsTest, InsideRoundsToPixelsAndStaysOnTheTarget) {
    EXPECT_EQ(ClipToPixels({5.4f, 2.6f, 10.2f, 3.0f}, 100, 100), (PixelRect{5, 3, 11, 3}));
    EXPECT_EQ(ClipToPixels({-5, -5, 10, 200}, 100, 50), (PixelRect{0, 0, 5, 50}));
    EXPECT_TRUE(ClipToPixels({120, 10, 10, 10}, 100, 100).Empty());
}

}  // namespace
}  // namespace sdlapp
