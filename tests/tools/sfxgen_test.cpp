// Checks the rendered audio folder: every clip the sound table names is there under its exact
// name, effects are clean 16-bit 44.1 kHz WAVs at the agreed level, songs are Ogg Vorbis loops.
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
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

struct Wav {
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<float> samples;  // -1..1
};

// Walks the RIFF chunks for "fmt " and "data".
bool ParseWav(const std::vector<unsigned char>& bytes, Wav& wav) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    std::size_t pos = 12;
    bool haveFormat = false, haveData = false;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        std::uint32_t size = Le32(chunk + 4);
        if (pos + 8 + size > bytes.size()) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            wav.format = Le16(chunk + 8);
            wav.channels = Le16(chunk + 10);
            wav.rate = Le32(chunk + 12);
            wav.bits = Le16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat && wav.bits == 16) {
            for (std::uint32_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(Le16(chunk + 8 + i)) / 32768.0f);
            haveData = true;
        }
        pos += 8 + size + (size & 1);
    }
    return haveFormat && haveData;
}

TEST(SfxgenOutput, ManifestNamesExactlyTheClipsOfTheSoundTable) {
    std::set<std::string> expected;
    for (const auto& e : kEffects) expected.insert(e + ".wav");
    for (const auto& s : kSongs) expected.insert(s + ".ogg");
    std::set<std::string> listed;
    std::ifstream in(std::filesystem::path(PLAYMAP_SOURCE_DIR) / "assets/audio/clips.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') listed.insert(line);
    EXPECT_EQ(listed, expected);
    for (const auto& name : expected) EXPECT_TRUE(std::filesystem::is_regular_file(kAudioDir / name)) << name;
}

TEST(SfxgenOutput, EffectsAreCleanMonoWavsAtTheAgreedLevel) {
    for (const auto& name : kEffects) {
        SCOPED_TRACE(name);
        Wav wav;
        ASSERT_TRUE(ParseWav(ReadAll(kAudioDir / (name + ".wav")), wav));
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 44100u);
        EXPECT_EQ(wav.bits, 16);
        ASSERT_GT(wav.samples.size(), 2000u);
        EXPECT_LT(wav.samples.size(), 44100u * 5);
        float peak = 0.0f;
        double energy = 0.0;
        for (float v : wav.samples) {
            peak = std::max(peak, std::fabs(v));
            energy += static_cast<double>(v) * v;
        }
        float peakDb = 20.0f * std::log10(peak);
        float rmsDb =
            10.0f * static_cast<float>(std::log10(energy / static_cast<double>(wav.samples.size())));
        EXPECT_LE(peakDb, -2.5f);   // headroom: nothing near clipping
        EXPECT_GE(peakDb, -16.0f);  // and not lost in silence
        // Sustained sounds are held back to the loudness cap; the child voices, played at half
        // volume, have a cap 4 dB higher.
        const bool voice = name == "73 mnjami" || name == "75 mmmmmm" || name == "79 navdusenje";
        EXPECT_LE(rmsDb, voice ? -9.5f : -13.5f);
        EXPECT_GE(rmsDb, -40.0f);
        if (name == "engine_running") {
            // Played looping: the wrap from the last sample to the first is as smooth as the rest.
            EXPECT_LT(std::fabs(wav.samples.back() - wav.samples.front()), 0.02f);
        } else {
            // One-shots start and end at silence so they never click.
            EXPECT_LT(std::fabs(wav.samples.front()), 0.003f);
            EXPECT_LT(std::fabs(wav.samples.back()), 0.003f);
        }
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
