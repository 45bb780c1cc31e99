/*
 * Builds small animated WebP clips from computed pixels, writes them to a temporary folder and
 * checks what VideoClip reports and decodes from them. FramePixels is the reference at both ends:
 * EncodeClip feeds it to libwebp and ExpectFrame recomputes it for comparison, so no stored
 * pictures are needed. Timing, random access and memory use are checked on intact files, then the
 * same clip bytes are cut short or overwritten to check failed opens and a bad frame in
 * mid-playback.
 */
#include "engine/video/video_clip.h"

#include <gtest/gtest.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 12;
constexpr int kH = 8;

// Frame k: left half one colour, right half another, and a half-transparent pixel at (0, 0).
std::vector<std::uint8_t> FramePixels(int k) {
    std::vector<std::uint8_t> px(kW * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &px[(y * kW + x) * 4];
            bool left = x < kW / 2;
            // For larger k the values leave 0..255 and the cast wraps them modulo 256: k = 9 gives
            // 370 on the left, stored as 114. Neighbouring frames still differ, as red on the left
            // moves by 40 each time.
            p[0] = static_cast<std::uint8_t>(left ? 40 * k + 10 : 250 - 30 * k);
            p[1] = static_cast<std::uint8_t>(left ? 200 : 20 * k);
            p[2] = static_cast<std::uint8_t>(7 * k + y);
            p[3] = 255;
        }
    px[3] = 128;
    return px;
}

// Encodes a lossless clip with the given frame durations; returns the file's bytes.
std::vector<std::uint8_t> EncodeClip(const std::vector<int>& durationsMs) {
    WebPAnimEncoderOptions options;
    EXPECT_TRUE(WebPAnimEncoderOptionsInit(&options));
    WebPAnimEncoder* enc = WebPAnimEncoderNew(kW, kH, &options);
    WebPConfig config;
    EXPECT_TRUE(WebPConfigInit(&config));
    // ExpectFrame compares every byte, so the encoder must not change any colour; lossy coding
    // would break the tests.
    config.lossless = 1;
    config.exact = 1;
    int timestamp = 0;
    // Each picture is added with its start time, not its length. Durations {100, 200, 150} add
    // frames at 0, 100 and 300 ms.
    for (std::size_t k = 0; k < durationsMs.size(); ++k) {
        std::vector<std::uint8_t> px = FramePixels(static_cast<int>(k));
        WebPPicture pic;
        WebPPictureInit(&pic);
        pic.width = kW;
        pic.height = kH;
        pic.use_argb = 1;
        EXPECT_TRUE(WebPPictureImportRGBA(&pic, px.data(), kW * 4));
        EXPECT_TRUE(WebPAnimEncoderAdd(enc, &pic, timestamp, &config));
        WebPPictureFree(&pic);
        timestamp += durationsMs[k];
    }
    // The closing call without a picture gives the end of the last frame, 450 ms in that example;
    // no later frame exists to set it.
    EXPECT_TRUE(WebPAnimEncoderAdd(enc, nullptr, timestamp, nullptr));
    WebPData data;
    WebPDataInit(&data);
    EXPECT_TRUE(WebPAnimEncoderAssemble(enc, &data));
    // The bytes are copied out first because WebPDataClear frees the buffer they come from.
    std::vector<std::uint8_t> bytes(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    WebPAnimEncoderDelete(enc);
    return bytes;
}

class VideoClipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of this process's own: test programs of other checkouts may run at the same time.
        temp_ = std::make_unique<testutil::TempDir>("video");
        dir_ = temp_->Path();
    }
    void TearDown() override { temp_.reset(); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string path = (dir_ / name).string();
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the path is handed to Open. An empty vector still creates a file, of zero
        // length.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    std::unique_ptr<testutil::TempDir> temp_;
    fs::path dir_;
};

// A failed ASSERT leaves only this helper, not the calling test, so a loop of steps goes on and
// `when` tells which step went wrong.
void ExpectFrame(const Image& img, int k, const char* when) {
    ASSERT_EQ(img.width, kW) << when;
    ASSERT_EQ(img.height, kH) << when;
    std::vector<std::uint8_t> want = FramePixels(k);
    ASSERT_EQ(img.pixels, want) << when << ": expected frame " << k;
}

TEST_F(VideoClipTest, ReportsSizeFramesAndTiming) {
    VideoClip clip;
    std::string error;
    ASSERT_TRUE(clip.Open(Write("clip.webp", EncodeClip({100, 200, 150})), &error)) << error;
    EXPECT_TRUE(clip.Prepared());
    EXPECT_EQ(clip.Width(), kW);
    EXPECT_EQ(clip.Height(), kH);
    EXPECT_EQ(clip.FrameCount(), 3);
    EXPECT_DOUBLE_EQ(clip.Duration(), 0.45);
    // A frame owns its start time but not its end: 0.1 s is already frame 1 and 0.3 s frame 2.
    // Times before 0 clamp to the first frame, times at or after 0.45 s to the last.
    const struct {
        double seconds;
        int frame;
    } cases[] = {{-1, 0},  {0, 0},     {0.099, 0}, {0.1, 1}, {0.2999, 1},
                 {0.3, 2}, {0.449, 2}, {0.45, 2},  {99, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(clip.FrameIndexAt(c.seconds), c.frame) << "at " << c.seconds << " s";
}

TEST_F(VideoClipTest, DecodesTheRightPictureForwardsBackwardsAndSkipping) {
    VideoClip clip;
    std::string error;
    ASSERT_TRUE(clip.Open(Write("clip.webp", EncodeClip({40, 40, 40, 40, 40, 40})), &error)) << error;
    // Playback steps, a skip over frames, a rewind, then holding on the last frame past the end.
    const struct {
        double seconds;
        int frame;
    } steps[] = {{0.0, 0},  {0.01, 0}, {0.05, 1}, {0.09, 2}, {0.21, 5},
                 {0.02, 0}, {0.13, 3}, {0.06, 1}, {5.0, 5}};
    // With 40 ms frames, 0.09 s lies in 80..120 ms, which is frame 2, and 0.21 s in 200..240 ms,
    // frame 5. Going from there to 0.02 s forces a step back to frame 0.
    for (const auto& s : steps) {
        std::string when = std::to_string(s.seconds) + " s";
        ExpectFrame(clip.FrameAt(s.seconds), s.frame, when.c_str());
        EXPECT_EQ(clip.CurrentFrame(), s.frame) << when;
    }
}

TEST_F(VideoClipTest, HoldsOnlyAFewFramesOfALongClip) {
    std::vector<int> durations(40, 33);
    VideoClip clip;
    std::string error;
    ASSERT_TRUE(clip.Open(Write("long.webp", EncodeClip(durations)), &error)) << error;
    for (double t = 0; t < clip.Duration(); t += 0.033) clip.FrameAt(t);
    ExpectFrame(clip.FrameAt(clip.Duration()), 39, "end");
    // One decoded frame takes 12 * 8 * 4 = 384 bytes. The limits allow for four such frames (1536
    // bytes), the file's own bytes and 1024 bytes of overhead, while all 40 frames would need
    // 15360 and the last check demands less than half of that.
    std::size_t frame = static_cast<std::size_t>(kW) * kH * 4;
    std::size_t fileBytes = fs::file_size(dir_ / "long.webp");
    EXPECT_GE(clip.MemoryBytes(), 4 * frame);
    EXPECT_LE(clip.MemoryBytes(), fileBytes + 4 * frame + 1024);
    EXPECT_LT(clip.MemoryBytes(), durations.size() * frame / 2);
}

TEST_F(VideoClipTest, FailsWithTheFileNameOnMissingOrBrokenFiles) {
    std::vector<std::uint8_t> good = EncodeClip({50, 50, 50});
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> junk(300, 0x5A);
    std::vector<std::uint8_t> header(good.begin(), good.begin() + 12);
    const std::string paths[] = {(dir_ / "missing.webp").string(), Write("cut.webp", cut),
                                 Write("junk.webp", junk), Write("header-only.webp", header),
                                 Write("empty.webp", {})};
    for (const std::string& path : paths) {
        VideoClip clip;
        std::string error;
        EXPECT_FALSE(clip.Open(path, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_FALSE(clip.Prepared());
        EXPECT_EQ(clip.FrameCount(), 0);
        // Without a clip the index is -1, not the clamped 0 that an open clip gives for early
        // times.
        EXPECT_EQ(clip.FrameIndexAt(1.0), -1);
        EXPECT_EQ(clip.CurrentFrame(), -1);
        EXPECT_TRUE(clip.FrameAt(1.0).Empty());
        EXPECT_EQ(clip.MemoryBytes(), 0u);
    }
    // A failed open also leaves nothing of an earlier clip behind.
    VideoClip clip;
    ASSERT_TRUE(clip.Open(Write("good.webp", good), nullptr));
    EXPECT_FALSE(clip.Open(paths[0], nullptr));
    EXPECT_TRUE(clip.FrameAt(0.0).Empty());
}

TEST_F(VideoClipTest, HoldsTheLastGoodFrameWhenALaterFrameIsDamaged) {
    std::vector<std::uint8_t> bytes = EncodeClip({50, 50, 50, 50});
    for (std::size_t i = bytes.size() - 24; i < bytes.size(); ++i) bytes[i] = 0xFF;  // inside the last frame
    VideoClip clip;
    std::string error;
    // Open must succeed here: the damage may only come to light when the last frame is decoded.
    ASSERT_TRUE(clip.Open(Write("damaged.webp", bytes), &error)) << error;
    ExpectFrame(clip.FrameAt(0.0), 0, "first");
    ExpectFrame(clip.FrameAt(0.12), 2, "third");
    // 0.17 s falls in frame 3 (150..200 ms), the damaged one. Frame 2 was fetched just before, so
    // its picture is the one that has to stay.
    const Image& last = clip.FrameAt(0.17);
    EXPECT_EQ(last.width, kW);
    EXPECT_EQ(last.pixels, FramePixels(2)) << "the damaged frame is not shown";
}

}  // namespace
}  // namespace engine
