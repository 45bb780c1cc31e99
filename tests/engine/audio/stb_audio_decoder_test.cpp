/*
 * Short sines written by libsndfile are decoded twice, by LoadAudioClip and by
 * DecodeAudioClipFile, and the two clips are compared in name, rate, channels and samples. The
 * other test hands bytes in memory to DecodeAudioClip and expects null plus an error text. Files
 * live in the temp directory just long enough to be read by both decoders.
 */
#include "engine/audio/stb_audio_decoder.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

// The web build's decoder (no libsndfile) must hear every file as the desktop's libsndfile does.
namespace engine {
namespace {

namespace fs = std::filesystem;

// The process id in the file name keeps test processes that run at the same time from overwriting
// each other's files. The second channel has half the amplitude of the first, so swapped channels
// would show up as a large difference. The caller removes the file.
fs::path WriteSine(const std::string& name, int format, int rate, int channels) {
    fs::path path = fs::temp_directory_path() / ("playmap_stb_" + std::to_string(::getpid()) + "_" + name);
    const size_t frames = static_cast<size_t>(rate) / 5;
    std::vector<float> samples(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] =
                (c == 0 ? 0.5f : 0.25f) *
                static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / rate));
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // An ASSERT would not compile here, since it needs a function that returns void; hence the
    // null check below.
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (file) {
        sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames));
        sf_close(file);
    }
    return path;
}

// The tolerances are for samples in -1..1. One 16-bit step is 1/32768, about 3e-5, so 1e-4 leaves
// room for about three steps.
struct Case {
    const char* name;
    int format;
    int channels;
    float tolerance;  // Vorbis is lossy and stb hands back 16-bit samples
};

TEST(StbAudioDecoderTest, DecodesWhatLibsndfileDecodes) {
    const Case cases[] = {
        {"pcm16_mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 1e-4f},
        {"pcm24_stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 1e-4f},
        {"float_stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 1e-6f},
        {"pcm8_mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 1e-2f},
        {"vorbis_stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 2e-3f},
    };
    for (const Case& c : cases) {
        fs::path path = WriteSine(c.name, c.format, 44100, c.channels);
        std::string error;
        auto expected = LoadAudioClip(path.string(), &error);
        ASSERT_NE(expected, nullptr) << c.name << ": " << error;
        auto got = DecodeAudioClipFile(path.string(), &error);
        // Both decoders have read the file by now, so it goes before the next assertion can leave
        // the test.
        fs::remove(path);
        ASSERT_NE(got, nullptr) << c.name << ": " << error;
        EXPECT_EQ(got->name, path.stem().string()) << c.name;
        EXPECT_EQ(got->sampleRate, expected->sampleRate) << c.name;
        EXPECT_EQ(got->channels, expected->channels) << c.name;
        // Must stop on a mismatch, because the loop below indexes both clips by the size of one.
        ASSERT_EQ(got->samples.size(), expected->samples.size()) << c.name;
        float worst = 0.0f;
        for (size_t i = 0; i < got->samples.size(); ++i)
            worst = std::max(worst, std::abs(got->samples[i] - expected->samples[i]));
        EXPECT_LE(worst, c.tolerance) << c.name;
    }
}

TEST(StbAudioDecoderTest, BadBytesGiveAMessageNamingTheClip) {
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The 20 bytes are the 12-byte RIFF header and the 8-byte head of a 16-byte fmt chunk.
    const std::string wavHeader = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20);
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "neither a WAV nor an Ogg Vorbis file"},
        {"text", "hello, not a sound", "neither a WAV nor an Ogg Vorbis file"},
        {"WAV without chunks", std::string("RIFF\x04\0\0\0WAVE", 12), "unsupported kind"},
        // 16-bit mono PCM at 8000 Hz, but no data chunk.
        {"WAV without data", wavHeader + std::string("\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0", 16),
         "has no sound data"},
        {"cut Ogg", std::string("OggS\0\x02", 6), "could not be decoded"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(DecodeAudioClip(c.bytes, "clip", &error), nullptr) << c.what;
        EXPECT_NE(error.find("\"clip\""), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace engine
