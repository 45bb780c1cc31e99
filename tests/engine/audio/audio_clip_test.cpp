/*
 * Writes real sound files with libsndfile into a temporary folder and checks what LoadAudioClip
 * and AudioLibrary make of them. The first tests load single files and compare the 16-bit samples
 * with the floats that were written, or expect null and an error naming the file. The later ones
 * load whole folders through the library, looking clips up by file name without extension and
 * adding up the memory their samples take. The last compares a background load, completed by
 * repeated InstallLoaded calls, with a foreground load of the same folder.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "engine/audio/audio_library.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder, named after the process and the test so that tests running side
// by side do not share files.
class AudioFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("playmap_audio_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes a sine (the right channel at half level) with libsndfile.
    std::vector<float> WriteSine(const fs::path& path, int format, int rate, int channels, size_t frames) {
        // Samples are interleaved: frame i of channel c is at i * channels + c.
        std::vector<float> samples(frames * channels);
        for (size_t i = 0; i < frames; ++i) {
            const float v = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / rate));
            for (int c = 0; c < channels; ++c) samples[i * channels + c] = c == 0 ? v : v * 0.5f;
        }
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        // The check above does not end the test, so this return keeps a null handle away from the
        // write and close calls.
        if (!file) return samples;
        EXPECT_EQ(sf_writef_float(file, samples.data(), frames), static_cast<sf_count_t>(frames));
        // Closing completes the file, which has to happen before a test loads it.
        sf_close(file);
        return samples;
    }

    fs::path dir_;
};

struct FormatCase {
    const char* file;
    int format;
    int rate;
    int channels;
    float tolerance;  // largest sample difference allowed by the encoding
};

TEST_F(AudioFilesTest, WavAndOggRoundTrip) {
    // The tolerances follow the coarser of the file's encoding and the clip's 16-bit storage:
    // 1/16384 is two 16-bit steps and 1/64 is two 8-bit steps. Vorbis is lossy and gets far more
    // room.
    const FormatCase cases[] = {
        {"67 balon poci.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 1.0f / 16384},
        {"float stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, 1.0f / 32768},  // kept as 16-bit
        {"24 bit.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 1, 1.0f / 16384},
        {"8 bit.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8000, 1, 1.0f / 64},
        {"bgSong1.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 0.05f},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Half a second at each rate, for example 11025 frames at 22050 Hz, which is why one
        // length check of 0.5 serves all cases.
        const size_t frames = static_cast<size_t>(c.rate) / 2;
        const std::vector<float> written = WriteSine(dir_ / c.file, c.format, c.rate, c.channels, frames);
        std::string error;
        auto clip = LoadAudioClip((dir_ / c.file).string(), &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->name, fs::path(c.file).stem().string());
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        // Ends the test on a mismatch, because the loop below indexes the clip by the number of
        // samples written.
        ASSERT_EQ(clip->FrameCount(), frames);
        EXPECT_NEAR(clip->LengthSeconds(), 0.5, 1e-9);
        float worst = 0.0f;
        for (size_t i = 0; i < written.size(); ++i)
            worst = std::max(worst, std::fabs(written[i] - clip->samples[i] / 32768.0f));
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST_F(AudioFilesTest, MissingOrBrokenFileGivesNullAndNamesIt) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir_ / "broken.wav") << "RIFF this is not really a wave file";
    std::ofstream(dir_ / "empty.ogg");
    for (const char* name : {"absent.wav", "broken.wav", "empty.ogg"}) {
        std::string error;
        EXPECT_EQ(LoadAudioClip((dir_ / name).string(), &error), nullptr) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // The error pointer is optional; a failed load without one still returns null.
    EXPECT_EQ(LoadAudioClip((dir_ / "absent.wav").string(), nullptr), nullptr);
}

TEST_F(AudioFilesTest, LibraryLoadsAFolderByAssetName) {
    WriteSine(dir_ / "67 balon poci.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 4410);
    WriteSine(dir_ / "bgSong2.OGG", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100);
    std::ofstream(dir_ / "broken.ogg") << "OggS garbage";
    std::ofstream(dir_ / "readme.txt") << "not audio";

    AudioLibrary library;
    std::vector<std::string> errors;
    // Two of the four files load. The upper-case OGG extension is accepted, readme.txt is passed
    // over without an error, and broken.ogg accounts for the single message.
    EXPECT_EQ(library.LoadFolder(dir_.string(), &errors), 2u);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"67 balon poci", "bgSong2"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.ogg"), std::string::npos) << errors[0];

    auto clip = library.Find("67 balon poci");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), 4410u);
    EXPECT_EQ(library.Find("bgSong2")->channels, 2);
    // Names must match in full; a prefix finds nothing.
    EXPECT_EQ(library.Find("67 balon"), nullptr);
    // 4410 mono samples plus 2 * 44100 stereo ones make 92610, or 185220 bytes at two bytes each.
    EXPECT_EQ(library.SampleBytes(), (4410u + 2 * 44100u) * sizeof(std::int16_t));

    errors.clear();
    EXPECT_EQ(library.LoadFolder((dir_ / "no such folder").string(), &errors), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no such folder"), std::string::npos);
}

// A song is longer than the clips held decoded: it is streamed, holding only its name and length.
TEST_F(AudioFilesTest, LongClipsAreStreamedShortOnesHeld) {
    // Nine seconds is long enough to be streamed, while the one-second clip below is held decoded.
    WriteSine(dir_ / "bgSong3.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100 * 9);
    WriteSine(dir_ / "whoosh.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 44100);
    AudioLibrary library;
    EXPECT_EQ(library.LoadFolder(dir_.string()), 2u);
    auto song = library.Find("bgSong3");
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(song->Streamed());
    EXPECT_EQ(song->FrameCount(), 44100u * 9);
    EXPECT_EQ(song->channels, 2);
    EXPECT_FALSE(library.Find("whoosh")->Streamed());
    EXPECT_EQ(library.SampleBytes(), 44100u * sizeof(std::int16_t)) << "the song holds no samples";
}

// In the background the clips are there at once but not ready; each frame's InstallLoaded makes
// the decoded ones ready, with what a load in the foreground gives.
TEST_F(AudioFilesTest, BackgroundLoadingGivesTheSameClipsLater) {
    WriteSine(dir_ / "click1.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 3000);
    WriteSine(dir_ / "bgSong1.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100 * 9);
    std::ofstream(dir_ / "broken.wav") << "RIFF nonsense";
    AudioLibrary now, later;
    now.LoadFolder(dir_.string());
    std::vector<std::string> errors;
    // Counts the broken file too, since nothing has been decoded yet; a foreground LoadFolder
    // counts only what loaded.
    EXPECT_EQ(later.StartLoadingFolder(dir_.string(), &errors), 3u);
    // Fetched before any InstallLoaded call, to show that a pointer taken early sees the samples
    // arrive later.
    auto click = later.Find("click1");
    ASSERT_NE(click, nullptr);
    while (!later.InstallLoaded(&errors)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(later.Loading());
    EXPECT_TRUE(click->ready);
    EXPECT_EQ(click, later.Find("click1")) << "the clip handed out early is the one made ready";
    EXPECT_EQ(click->samples, now.Find("click1")->samples);
    EXPECT_TRUE(later.Find("bgSong1")->Streamed());
    // The failed file keeps its entry in the library, so Find still returns a clip, one that never
    // becomes ready.
    EXPECT_FALSE(later.Find("broken")->ready) << "a file that fails stays silent";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.wav"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine
