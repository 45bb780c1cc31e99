// Checks the rendered audio folder: every clip the sound table names is there under its exact
// name, effects are clean mono 44.1 kHz Ogg Vorbis at the agreed level, songs are Ogg Vorbis loops
// whose seam stays smooth as decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"

namespace {

const std::filesystem::path kAudioDir = std::filesystem::path(PLAYMAP_ASSET_DIR) / "audio";

// Clip assets of the sound table; several keys share a clip, each clip is listed once.
const std::vector<std::string> kEffects = {"buttonClick2",
                                           "buttonClick",
                                           "click1",
                                           "engine_running",
                                           "whoosh",
                                           "67 balon poci",
                                           "whoosh2",
                                           "childLock",
                                           "clickFun",
                                           "39 slide vrata krajse",
                                           "successBuy",
                                           "coinsSmoke",
                                           "dirtPop",
                                           "pumpa",
                                           "73 mnjami",
                                           "75 mmmmmm",
                                           "79 navdusenje",
                                           "72 sljuk v usta",
                                           "40 zogica1",
                                           "40 zogica2",
                                           "40 zogica3",
                                           "40 zogica4",
                                           "40 zogica5",
                                           "40 zogica6",
                                           "40 zogica7",
                                           "40 zogica8",
                                           "chicken_kokoko",
                                           "chicken_noise",
                                           "cows_moo",
                                           "ducks",
                                           "pig_oink",
                                           "pig_oinks",
                                           "horse_huff",
                                           "horse_neigh",
                                           "siren2",
                                           "washingMachine",
                                           "44 barva na balon",
                                           "kidsExcited",
                                           "bear",
                                           "penguin",
                                           "seal",
                                           "giraffe",
                                           "lion",
                                           "zebra",
                                           "softChime",
                                           "catYawn"};
const std::vector<std::string> kSongs = {"bgSong1", "bgSong2", "bgSong3",  "bgSong4",
                                         "bgSong5", "bgSong6", "bgLullaby"};

std::vector<unsigned char> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A clip decoded as the game decodes it, as floats in -1..1 (left, or the only channel).
struct Decoded {
    int channels = 0;
    int rate = 0;
    std::vector<float> left;
    std::vector<float> right;
};
bool Decode(const std::filesystem::path& path, Decoded& out) {
    std::string error;
    auto decoder = engine::OpenAudioDecoder(path.string(), &error);
    if (!decoder) {
        ADD_FAILURE() << error;
        return false;
    }
    out.channels = decoder->Channels();
    out.rate = decoder->SampleRate();
    std::vector<std::int16_t> samples(decoder->FrameCount() * static_cast<std::size_t>(out.channels));
    const std::size_t frames = decoder->Read(samples.data(), decoder->FrameCount());
    for (std::size_t i = 0; i < frames; ++i) {
        out.left.push_back(samples[i * out.channels] / 32768.0f);
        if (out.channels == 2) out.right.push_back(samples[i * 2 + 1] / 32768.0f);
    }
    return frames > 0;
}

// The loop rule of the tool, on what is heard: the step from the last sample to the first is no
// larger than twice the largest step within 64 samples on either side of the wrap.
void ExpectSmoothSeam(const std::vector<float>& x) {
    ASSERT_GT(x.size(), 200u);
    float local = 0.0f;
    for (std::size_t i = 1; i < 64; ++i) {
        local = std::max(local, std::fabs(x[i] - x[i - 1]));
        local = std::max(local, std::fabs(x[x.size() - i] - x[x.size() - i - 1]));
    }
    EXPECT_LE(std::fabs(x.front() - x.back()), 2.0f * local + 1e-4f)
        << "steps beside the seam up to " << local;
}

TEST(SfxgenOutput, ManifestNamesExactlyTheClipsOfTheSoundTable) {
    std::set<std::string> expected;
    for (const auto& e : kEffects) expected.insert(e + ".ogg");
    for (const auto& s : kSongs) expected.insert(s + ".ogg");
    std::set<std::string> listed;
    std::ifstream in(std::filesystem::path(PLAYMAP_SOURCE_DIR) / "assets/audio/clips.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') listed.insert(line);
    EXPECT_EQ(listed, expected);
    for (const auto& name : expected) EXPECT_TRUE(std::filesystem::is_regular_file(kAudioDir / name)) << name;
}

TEST(SfxgenOutput, EffectsAreCleanMonoVorbisAtTheAgreedLevel) {
    for (const auto& name : kEffects) {
        SCOPED_TRACE(name);
        Decoded clip;
        ASSERT_TRUE(Decode(kAudioDir / (name + ".ogg"), clip));
        EXPECT_EQ(clip.channels, 1);
        EXPECT_EQ(clip.rate, 44100);
        const std::vector<float>& x = clip.left;
        ASSERT_GT(x.size(), 2000u);
        EXPECT_LT(x.size(), 44100u * 5);
        float peak = 0.0f;
        double energy = 0.0;
        for (float v : x) {
            peak = std::max(peak, std::fabs(v));
            energy += static_cast<double>(v) * v;
        }
        float peakDb = 20.0f * std::log10(peak);
        float rmsDb = 10.0f * static_cast<float>(std::log10(energy / static_cast<double>(x.size())));
        EXPECT_LE(peakDb, -2.0f);   // headroom: nothing near clipping (the encoding adds a little)
        EXPECT_GE(peakDb, -16.0f);  // and not lost in silence
        // Sustained sounds are held back to the loudness cap; the child voices, played at half
        // volume, have a cap 4 dB higher.
        const bool voice = name == "73 mnjami" || name == "75 mmmmmm" || name == "79 navdusenje";
        EXPECT_LE(rmsDb, voice ? -9.5f : -13.5f);
        EXPECT_GE(rmsDb, -40.0f);
        if (name == "engine_running") {
            // Played looping: the wrap from the last sample to the first is as smooth as the rest.
            ExpectSmoothSeam(x);
        } else {
            // One-shots start and end at silence so they never click.
            EXPECT_LT(std::fabs(x.front()), 0.003f);
            EXPECT_LT(std::fabs(x.back()), 0.003f);
        }
    }
}

TEST(SfxgenOutput, SongsLoopWithoutAStepAtTheSeamAsDecoded) {
    for (const auto& name : kSongs) {
        SCOPED_TRACE(name);
        Decoded song;
        ASSERT_TRUE(Decode(kAudioDir / (name + ".ogg"), song));
        ASSERT_EQ(song.channels, 2);
        ExpectSmoothSeam(song.left);
        ExpectSmoothSeam(song.right);
    }
}

// The identification header gives channels and rate; the last page's granule position is the exact
// length in samples.
TEST(SfxgenOutput, SongsAreStereoVorbisLoopsOfHalfAMinuteToAMinute) {
    for (const auto& name : kSongs) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> bytes = ReadAll(kAudioDir / (name + ".ogg"));
        ASSERT_GT(bytes.size(), 1000u);
        ASSERT_EQ(std::memcmp(bytes.data(), "OggS", 4), 0);
        const unsigned char id[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
        auto at = std::search(bytes.begin(), bytes.end(), std::begin(id), std::end(id));
        ASSERT_NE(at, bytes.end());
        std::size_t header = static_cast<std::size_t>(at - bytes.begin()) + sizeof(id);
        EXPECT_EQ(bytes[header + 4], 2);
        EXPECT_EQ(Le32(&bytes[header + 5]), 44100u);
        std::size_t last = 0;
        for (std::size_t i = 0; i + 14 <= bytes.size(); ++i)
            if (std::memcmp(&bytes[i], "OggS", 4) == 0) last = i;
        std::uint64_t granule = Le32(&bytes[last + 6]) | static_cast<std::uint64_t>(Le32(&bytes[last + 10]))
                                                             << 32;
        double seconds = static_cast<double>(granule) / 44100.0;
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 60.0);
    }
}

}  // namespace
