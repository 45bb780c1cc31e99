// The game window mixes in the device's callback from the voices the main thread publishes each
// frame: that must sound as the mixer itself would, follow each Play and Stop, report when a sound
// first sounded, and count a stream that falls behind as an underrun.
#include "engine/audio/realtime_mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/mixer.h"
#include "tests/engine/audio/audio_test_files.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Tone(int rate, int channels, std::size_t frames) {
    std::vector<float> s(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(0.01f * static_cast<float>(i));
    return AudioClip::FromFloat("tone", rate, channels, s);
}

// A frame of the game: the realtime mixer publishes after it, then renders `frames` in blocks.
struct Device {
    RealtimeMixer realtime;
    std::vector<float> out;
    std::uint64_t now = 0;
    void Frame(Mixer& mixer, std::size_t frames, std::size_t block = 256) {
        realtime.Publish(mixer);
        std::vector<float> part(block * 2);
        for (std::size_t done = 0; done < frames; done += block) {
            realtime.Render(part.data(), block, ++now);
            out.insert(out.end(), part.begin(), part.end());
        }
    }
};

TEST(RealtimeMixerTest, SoundsAsTheMixerWouldThroughPlaysStopsAndVolumes) {
    Mixer model, reference;
    Device device;
    auto one = Tone(44100, 1, 30000), two = Tone(48000, 2, 9000);
    MixerVoice* a[2] = {model.CreateVoice(), reference.CreateVoice()};
    MixerVoice* b[2] = {model.CreateVoice(), reference.CreateVoice()};
    for (int i = 0; i < 2; ++i) {
        a[i]->SetClip(one);
        b[i]->SetClip(two);
        b[i]->SetPitch(1.25f);
    }
    std::vector<float> expected, part(256 * 2);
    // Frames of three device blocks; each step changes the voices first. The reference mixes the
    // same blocks (a volume change glides across one block).
    auto step = [&](auto change) {
        for (int i = 0; i < 2; ++i) change(i);
        device.Frame(model, 768);
        for (int k = 0; k < 3; ++k) {
            reference.Render(part.data(), 256);
            expected.insert(expected.end(), part.begin(), part.end());
        }
    };
    step([&](int i) { a[i]->Play(); });
    step([&](int) {});
    step([&](int i) {
        b[i]->SetLoop(true);
        b[i]->Play();
        a[i]->SetVolume(0.4f);
    });
    for (int k = 0; k < 20; ++k) step([&](int) {});
    step([&](int i) { b[i]->Stop(); });
    step([&](int i) { a[i]->Play(); });              // a restart
    for (int k = 0; k < 60; ++k) step([&](int) {});  // `a` plays out
    ASSERT_EQ(device.out.size(), expected.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::fabs(device.out[i] - expected[i]));
    EXPECT_LT(worst, 1e-6f);
    EXPECT_EQ(device.realtime.FramesRendered(), device.out.size() / 2);
}

TEST(RealtimeMixerTest, RecordsWhereAStartFirstSounded) {
    Mixer mixer;
    Device device;
    MixerVoice* v = mixer.CreateVoice();
    v->SetClip(Tone(48000, 1, 4800));
    device.Frame(mixer, 512);
    v->Play();
    const std::uint32_t slot = RealtimeMixer::SlotOf(*v);
    const std::uint64_t serial = RealtimeMixer::SerialOf(*v);
    std::uint64_t frame = 0, when = 0;
    EXPECT_FALSE(device.realtime.StartOf(slot, serial, frame, when)) << "not published yet";
    device.Frame(mixer, 512);
    ASSERT_TRUE(device.realtime.StartOf(slot, serial, frame, when));
    EXPECT_EQ(frame, 512u) << "the first block after the publish";
    EXPECT_EQ(when, 3u) << "that block's clock";
    EXPECT_FALSE(device.realtime.StartOf(slot, serial + 1, frame, when));
}

TEST(RealtimeMixerTest, AStreamThatFallsBehindCountsAsAnUnderrun) {
    AudioTestFiles files;
    const std::string path = files.Write("song.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 2, 96000);
    std::string error;
    auto clip = OpenStreamedClip(path, &error);
    ASSERT_NE(clip, nullptr) << error;
    Mixer mixer;
    Device device;
    MixerVoice* v = mixer.CreateVoice();
    v->SetClip(clip);
    v->SetLoop(true);
    v->Play();
    // Nothing decodes yet: the start waits in silence, which is not an underrun.
    device.Frame(mixer, 2048);
    EXPECT_EQ(device.realtime.Underruns(), 0u);
    // One fill of the buffer, then more playing than it holds without the streamer: one underrun,
    // after which the voice asks again and waits.
    mixer.Streamer().Pump();
    device.Frame(mixer, 40000);
    EXPECT_EQ(device.realtime.Underruns(), 1u);
    // With the streamer filling between frames (as its worker does) the voice catches up and plays
    // on without more.
    for (int k = 0; k < 100; ++k) {
        mixer.Streamer().Pump();
        device.Frame(mixer, 1024);
    }
    EXPECT_EQ(device.realtime.Underruns(), 1u);
    float loudest = 0.0f;
    for (std::size_t i = device.out.size() - 20000; i < device.out.size(); ++i)
        loudest = std::max(loudest, std::fabs(device.out[i]));
    EXPECT_GT(loudest, 0.2f) << "it sounds again";
}

}  // namespace
}  // namespace engine
