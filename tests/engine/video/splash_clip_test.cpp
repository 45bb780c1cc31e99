// The splash clip made at build time by tools/splashgen plays through with the run-time decoder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "engine/video/video_clip.h"

namespace engine {
namespace {

TEST(SplashClip, IsAThreeSecondLogoAnimation) {
    VideoClip clip;
    std::string error;
    ASSERT_TRUE(clip.Open(std::string(PLAYMAP_ASSET_DIR) + "/splash/splash.webp", &error)) << error;
    EXPECT_EQ(clip.Width(), 2560);  // made for 2560x1440 screens
    EXPECT_EQ(clip.Height(), 1440);
    EXPECT_NEAR(clip.Duration(), 3.0, 0.01);
    EXPECT_GE(clip.FrameCount(), 72);

    // Played frame by frame, every frame decodes and the picture changes over time.
    std::uint64_t firstSum = 0, lastSum = 0;
    for (int k = 0; k < clip.FrameCount(); ++k) {
        const Image& frame = clip.FrameAt((k + 0.5) / clip.FrameCount() * clip.Duration());
        ASSERT_EQ(frame.width, 2560) << "frame " << k;
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < frame.pixels.size(); i += 397) sum += frame.pixels[i];
        (k == 0 ? firstSum : lastSum) = sum;
    }
    EXPECT_NE(firstSum, lastSum);

    // The last frame shows sky at the top and the coloured word across the middle.
    const Image& last = clip.FrameAt(clip.Duration());
    const std::uint8_t* sky = last.At(1280, 20);
    EXPECT_GT(sky[2], sky[0] + 60) << "blue sky";
    std::set<int> hues;
    for (int x = 400; x < 2160; x += 8) {
        for (int y = 560; y < 920; y += 12) {
            const std::uint8_t* p = last.At(x, y);
            int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            if (hi - lo < 120) continue;  // only strongly coloured pixels
            hues.insert((p[0] > 150) * 4 + (p[1] > 150) * 2 + (p[2] > 150));
        }
    }
    EXPECT_GE(hues.size(), 5u) << "letters in several colours";
}

// Played frame by frame at a smaller screen's size, on a decoding thread, the clip shows every
// frame at that size and holds only two of them.
TEST(SplashClip, PlaysFrameByFrameAtTheScreensSize) {
    for (bool background : {false, true}) {
        VideoClip clip;
        clip.SetPlayback({1280, 720, background});
        std::string error;
        ASSERT_TRUE(clip.Open(std::string(PLAYMAP_ASSET_DIR) + "/splash/splash.webp", &error)) << error;
        ASSERT_TRUE(clip.DirectFrames());
        EXPECT_EQ(clip.Width(), 1280);
        EXPECT_EQ(clip.Height(), 720);
        const std::size_t file =
            std::filesystem::file_size(std::string(PLAYMAP_ASSET_DIR) + "/splash/splash.webp");
        EXPECT_LE(clip.MemoryBytes(), file + 2u * 1280 * 720 * 4 + 64u * 1024);
        int last = clip.CurrentFrame();
        for (double t = 0; t <= clip.Duration() && last < clip.FrameCount() - 1; t += 0.005) {
            const Image& frame = clip.FrameAt(t);
            ASSERT_EQ(frame.width, 1280);
            EXPECT_GE(clip.CurrentFrame(), last);  // never goes back
            last = clip.CurrentFrame();
            if (background) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked for long enough, the last frame arrives.
        for (int i = 0; i < 2000 && clip.CurrentFrame() != clip.FrameCount() - 1; ++i) {
            clip.FrameAt(clip.Duration());
            if (background) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(clip.CurrentFrame(), clip.FrameCount() - 1) << (background ? "background" : "at once");
    }
}

}  // namespace
}  // namespace engine
