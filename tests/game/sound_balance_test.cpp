#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/audio/sfx_definitions.h"

// What the child hears: the built clips at the volumes the sound table plays them at, against the
// song under them (the map's at 1, the minigames' at 0.7). Levels are plain RMS in dB of full scale:
// the songs over their whole loop, an effect over its loudest 400 ms (the whole clip when shorter).
// scripts/sound-levels.py prints the same comparison, weighted like a loudness meter.
namespace {

double MeanSquareDb(double sum, std::size_t n) {
    return n > 0 && sum > 0.0 ? 10.0 * std::log10(sum / static_cast<double>(n)) : -120.0;
}

std::vector<float> Mono(const engine::AudioClip& clip) {
    std::vector<float> out(clip.FrameCount());
    const auto ch = static_cast<std::size_t>(clip.channels);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < ch; ++c) sum += clip.samples[i * ch + c] / 32768.0f;  // 16-bit samples
        out[i] = sum / static_cast<float>(ch);
    }
    return out;
}

double WholeDb(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (float v : Mono(clip)) sum += static_cast<double>(v) * v;
    return MeanSquareDb(sum, clip.FrameCount());
}

double LoudestWindowDb(const engine::AudioClip& clip) {
    std::vector<float> x = Mono(clip);
    const std::size_t n = std::min(x.size(), static_cast<std::size_t>(0.4 * clip.sampleRate));
    double sum = 0.0, best = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += static_cast<double>(x[i]) * x[i];
        if (i >= n) sum -= static_cast<double>(x[i - n]) * x[i - n];
        best = std::max(best, sum);
    }
    return MeanSquareDb(best, n);
}

class SoundBalanceTest : public ::testing::Test {
  protected:
    // The level a key is heard at: its clip's level plus its table volume in dB.
    double Played(const std::string& key, bool song = false, float playVolume = 1.0f) {
        for (const SoundDefinition& d : SfxDefinitions::soundDefs) {
            if (d.name != key) continue;
            std::shared_ptr<engine::AudioClip> clip;
            for (const char* ext : {".wav", ".ogg"}) {
                std::filesystem::path p =
                    std::filesystem::path(PLAYMAP_ASSET_DIR) / "audio" / (std::string(d.filename) + ext);
                if (std::filesystem::exists(p)) clip = engine::LoadAudioClip(p.string(), nullptr);
            }
            EXPECT_NE(clip, nullptr) << d.filename;
            if (!clip) return -120.0;
            double level = song ? WholeDb(*clip) : LoudestWindowDb(*clip);
            return level + 20.0 * std::log10(static_cast<double>(d.volume * playVolume));
        }
        ADD_FAILURE() << "no sound " << key;
        return -120.0;
    }
};

}  // namespace

TEST_F(SoundBalanceTest, EveryTouchAnswerStandsClearlyAboveTheSongUnderItAndTheSongsStayGentle) {
    const double mapSong = Played("bgSong1", true);
    double minigameSong = -120.0;
    for (const char* key : {"bgSong2", "bgSong3", "bgSong4", "bgSong5", "bgSong6"})
        minigameSong = std::max(minigameSong, Played(key, true, 0.7f));
    EXPECT_LE(mapSong, -17.0);  // gentle: well under the -3 dB peaks of the effects

    // The start balloon, the child's very first touch, and the interface click (map icons and
    // interface buttons), over the map's song. The click is short and held at the loudness cap: it
    // stands about 3 dB over the song in plain RMS, 4 dB weighted like a loudness meter.
    EXPECT_GE(Played("ballonClick") - mapSong, 6.0);
    EXPECT_GE(Played("uiButtonClick") - mapSong, 2.5);
    // Every answer in a minigame, over the loudest minigame song; the child voices play at half
    // volume and still stand above it. Left out: the engine loops and the washing machine (sounds
    // of a scene, not answers) and the grown-ups' keypad (0.3 in the table).
    const std::map<std::string, double> kMargins = {
        {"spawnWhoosh", 6},  {"spawnPop", 4},      {"whooshOut", 6},     {"blinkWrong", 6},
        {"itemPlacedOk", 6}, {"itemJumpToBox", 6}, {"slideDoor", 4},     {"success", 6},
        {"coinsSmoke", 6},   {"dirtPop", 4},       {"sortItemClick", 4}, {"elasticSpawn", 6},
        {"kidExcited1", 6},  {"kidExcited2", 6},   {"kidExcited3", 6},   {"kidEatCake", 3},
        {"ball1", 4},        {"ball8", 4},         {"chicken1", 6},      {"cow1", 6},
        {"duck1", 6},        {"pig1", 6},          {"horse1", 4},        {"horse2", 6},
        {"popBalloon1", 4},  {"popBalloon2", 3},   {"kidsExcited", 5},   {"bear1", 6},
        {"penguin1", 6},     {"seal1", 6},         {"giraffe1", 6},      {"lion1", 6},
        {"zebra1", 6}};
    for (const auto& [key, margin] : kMargins) EXPECT_GE(Played(key) - minigameSong, margin) << key;
}
