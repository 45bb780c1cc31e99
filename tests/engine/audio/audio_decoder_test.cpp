// Every platform reads sound files through AudioDecoder (stb_vorbis for Ogg Vorbis, a small reader
// for WAV), the web build included: it must hear each file as libsndfile does, and say which file
// could not be read and why.
#include "engine/audio/audio_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "tests/engine/audio/audio_test_files.h"

namespace engine {
namespace {

// The file as libsndfile reads it, in floats.
std::vector<float> ReadWithLibsndfile(const std::string& path, int& channels) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    channels = info.channels;
    if (!file) return {};
    std::vector<float> out(static_cast<std::size_t>(info.frames) * info.channels);
    out.resize(static_cast<std::size_t>(sf_readf_float(file, out.data(), info.frames)) * info.channels);
    sf_close(file);
    return out;
}

struct Case {
    const char* name;
    int format;
    int channels;
    float tolerance;  // 16-bit storage; Vorbis decoders differ a little in their rounding
};

TEST(AudioDecoderTest, DecodesWhatLibsndfileDecodes) {
    AudioTestFiles files;
    const Case cases[] = {
        {"pcm16_mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 1e-4f},
        {"pcm24_stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 1e-4f},
        {"float_stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 1e-4f},
        {"pcm8_mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 1e-2f},
        {"vorbis_stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 2e-3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = files.Write(c.name, c.format, 44100, c.channels, 8820);
        int channels = 0;
        const std::vector<float> expected = ReadWithLibsndfile(path, channels);
        std::string error;
        auto clip = LoadAudioClip(path, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->channels, channels);
        ASSERT_EQ(clip->samples.size(), expected.size());
        float worst = 0.0f;
        for (std::size_t i = 0; i < expected.size(); ++i)
            worst = std::max(worst, std::fabs(clip->samples[i] / 32768.0f - expected[i]));
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(AudioDecoderTest, BadFilesGiveAMessageNamingTheFile) {
    AudioTestFiles files;
    const std::string wavHeader = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20);
    const struct {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty.wav", "", "neither a WAV nor an Ogg Vorbis file"},
        {"text.ogg", "hello, not a sound", "neither a WAV nor an Ogg Vorbis file"},
        {"no chunks.wav", std::string("RIFF\x04\0\0\0WAVE", 12), "has no sound data"},
        // 16-bit mono PCM at 8000 Hz, but no data chunk.
        {"no data.wav", wavHeader + std::string("\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0", 16),
         "has no sound data"},
        // A format this reader does not take (ADPCM).
        {"adpcm.wav",
         wavHeader + std::string("\x02\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x04\0", 16) +
             std::string("data\x02\0\0\0\0\0", 10),
         "unsupported kind"},
        {"cut.ogg", std::string("OggS\0\x02", 6), "not a readable Ogg Vorbis file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (files.Dir() / c.file).string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_EQ(OpenAudioDecoder(path, &error), nullptr);
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(OpenAudioDecoder((files.Dir() / "absent.ogg").string(), &error), nullptr);
    EXPECT_NE(error.find("absent.ogg"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
