// The web build times the splash clip from the WebP container alone; it must agree with libwebp.
#include "engine/video/webp_frame_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/video/video_clip.h"

namespace engine {
namespace {

TEST(WebpFrameTable, AgreesWithTheDecoderOnTheSplashClip) {
    const std::string path = std::string(PLAYMAP_ASSET_DIR) + "/splash/splash.webp";
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0;
    std::vector<int> ends;
    ASSERT_TRUE(ReadWebpFrameTable(bytes, width, height, ends));

    VideoClip clip;
    std::string error;
    ASSERT_TRUE(clip.Open(path, &error)) << error;
    EXPECT_EQ(width, clip.Width());
    EXPECT_EQ(height, clip.Height());
    ASSERT_EQ(static_cast<int>(ends.size()), clip.FrameCount());
    // The table holds running end times in milliseconds, so its last entry is the clip's length.
    EXPECT_NEAR(ends.back() / 1000.0, clip.Duration(), 1e-9);
    // Half a millisecond before its end a frame must still be showing. For an end at 100 ms the
    // probe is 99.5 ms; a boundary that is off by a millisecond selects a neighbour.
    for (int k = 0; k < clip.FrameCount(); ++k)
        EXPECT_EQ(clip.FrameIndexAt((ends[k] - 0.5) / 1000.0), k) << "frame " << k;
}

TEST(WebpFrameTable, RefusesWhatIsNotAnAnimatedWebp) {
    // The explicit lengths keep the zero bytes inside the headers; a plain literal would stop at
    // the first one. In the last case the chunk size ff ff 00 00 is little-endian for 65535, yet
    // no payload follows it.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"a WAV header", std::string("RIFF\x04\0\0\0WAVE", 12)},
        {"WebP without a canvas chunk", std::string("RIFF\x04\0\0\0WEBP", 12)},
        {"a chunk longer than the file", std::string("RIFF\x10\0\0\0WEBPVP8X\xff\xff\0\0", 20)},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        int w = 0, h = 0;
        std::vector<int> ends;
        EXPECT_FALSE(ReadWebpFrameTable(bytes, w, h, ends)) << c.what;
    }
}

}  // namespace
}  // namespace engine
