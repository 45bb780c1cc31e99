// The splash clip made at build time by tools/splashgen plays through with the run-time decoder.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/video/video_clip.h"

namespace engine {
namespace {

TEST(SplashClip, IsAThreeSecondLogoAnimation) {
    VideoClip clip;
    std::string error;
    ASSERT_TRUE(clip.Open(std::string(PLAYMAP_ASSET_DIR) + "/splash/splash.webp", &error)) << error;
    EXPECT_EQ(clip.Width(), 1280);
    EXPECT_EQ(clip.Height(), 720);
    EXPECT_NEAR(clip.Duration(), 3.0, 0.01);
    EXPECT_GE(clip.FrameCount(), 72);

    // Played frame by frame, every frame decodes and the picture changes over time.
    std::uint64_t firstSum = 0, lastSum = 0;
    for (int k = 0; k < clip.FrameCount(); ++k) {
        const Image& frame = clip.FrameAt((k + 0.5) / clip.FrameCount() * clip.Duration());
        ASSERT_EQ(frame.width, 1280) << "frame " << k;
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < frame.pixels.size(); i += 397) sum += frame.pixels[i];
        (k == 0 ? firstSum : lastSum) = sum;
    }
    EXPECT_NE(firstSum, lastSum);

    // The last frame shows sky at the top and the coloured word across the middle.
    const Image& last = clip.FrameAt(clip.Duration());
    const std::uint8_t* sky = last.At(640, 10);
    EXPECT_GT(sky[2], sky[0] + 60) << "blue sky";
    std::set<int> hues;
    for (int x = 200; x < 1080; x += 4) {
        for (int y = 280; y < 460; y += 6) {
            const std::uint8_t* p = last.At(x, y);
            int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            if (hi - lo < 120) continue;  // only strongly coloured pixels
            hues.insert((p[0] > 150) * 4 + (p[1] > 150) * 2 + (p[2] > 150));
        }
    }
    EXPECT_GE(hues.size(), 5u) << "letters in several colours";
}

}  // namespace
}  // namespace engine
