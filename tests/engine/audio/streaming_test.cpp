// Songs are read from their files in blocks while they play: what the mixer makes of a streamed
// clip must be what it makes of the same clip held decoded, through starts, loops, silences and
// restarts; a stream that falls behind is heard as an underrun, not as wrong sound.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/mixer.h"
#include "tests/engine/audio/audio_test_files.h"

namespace engine {
namespace {

constexpr std::size_t kBlock = 500;

// Renders the held and the streamed voice in two mixers (one voice each) block by block and
// returns the largest difference of any sample.
float WorstDifference(Mixer& a, Mixer& b, std::size_t blocks) {
    std::vector<float> x(kBlock * 2), y(kBlock * 2);
    float worst = 0.0f;
    for (std::size_t i = 0; i < blocks; ++i) {
        a.Render(x.data(), kBlock);
        b.Render(y.data(), kBlock);
        for (std::size_t k = 0; k < x.size(); ++k) worst = std::max(worst, std::fabs(x[k] - y[k]));
    }
    return worst;
}

class StreamingTest : public testing::Test {
  protected:
    void SetUp() override {
        // 4 s of stereo Vorbis: shorter than a song, but five buffers long.
        path_ = files_.Write("song.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 176400);
        std::string error;
        heldClip_ = LoadAudioClip(path_, &error);
        ASSERT_NE(heldClip_, nullptr) << error;
        streamedClip_ = OpenStreamedClip(path_, &error);
        ASSERT_NE(streamedClip_, nullptr) << error;
        ASSERT_TRUE(streamedClip_->Streamed());
        ASSERT_EQ(streamedClip_->FrameCount(), heldClip_->FrameCount());
        held_ = heldMixer_.CreateVoice();
        streamed_ = streamMixer_.CreateVoice();
        held_->SetClip(heldClip_);
        streamed_->SetClip(streamedClip_);
    }
    void Both(void (*f)(MixerVoice*)) {
        f(held_);
        f(streamed_);
    }

    AudioTestFiles files_;
    std::string path_;
    std::shared_ptr<AudioClip> heldClip_, streamedClip_;
    Mixer heldMixer_, streamMixer_;
    MixerVoice* held_ = nullptr;
    MixerVoice* streamed_ = nullptr;
};

TEST_F(StreamingTest, AStreamedLoopSoundsLikeTheHeldClipAcrossItsSeam) {
    Both([](MixerVoice* v) {
        v->SetLoop(true);
        v->SetPitch(1.1f);
        v->Play();
    });
    // Twice round the loop (pitch 1.1 at 44.1 kHz into 48 kHz).
    EXPECT_EQ(WorstDifference(heldMixer_, streamMixer_, 700), 0.0f);
    EXPECT_TRUE(streamed_->IsPlaying());
    EXPECT_EQ(streamed_->PositionSeconds(), held_->PositionSeconds());
    EXPECT_EQ(streamMixer_.Underruns(), 0u);
}

TEST_F(StreamingTest, SilenceRestartAndTheEndOfAOneShotMatchTheHeldClip) {
    Both([](MixerVoice* v) { v->Play(); });
    EXPECT_EQ(WorstDifference(heldMixer_, streamMixer_, 30), 0.0f);
    // Silent for a moment (the buffer still holds what comes next), then for longer than it holds
    // (only timed, then read again from where the voice is).
    for (int blocks : {10, 120}) {
        Both([](MixerVoice* v) { v->SetVolume(0.0f); });
        EXPECT_EQ(WorstDifference(heldMixer_, streamMixer_, blocks), 0.0f);
        Both([](MixerVoice* v) { v->SetVolume(0.8f); });
        EXPECT_EQ(WorstDifference(heldMixer_, streamMixer_, 20), 0.0f);
    }
    // A restart reads from the start again.
    Both([](MixerVoice* v) { v->Play(); });
    EXPECT_EQ(WorstDifference(heldMixer_, streamMixer_, 40), 0.0f);
    // Played out: both stop on the same frame, and the stream sounds silence after it.
    EXPECT_EQ(WorstDifference(heldMixer_, streamMixer_, 400), 0.0f);
    EXPECT_FALSE(held_->IsPlaying());
    EXPECT_FALSE(streamed_->IsPlaying());
    EXPECT_EQ(streamMixer_.Underruns(), 0u);
}

TEST_F(StreamingTest, DecodersSeekToAnyFrame) {
    const std::string wav = files_.Write("effect.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 20000);
    for (const std::string& path : {path_, wav}) {
        SCOPED_TRACE(path);
        std::string error;
        auto whole = OpenAudioDecoder(path, &error);
        auto seeking = OpenAudioDecoder(path, &error);
        ASSERT_NE(seeking, nullptr) << error;
        const int ch = whole->Channels();
        std::vector<std::int16_t> all(whole->FrameCount() * ch);
        ASSERT_EQ(whole->Read(all.data(), whole->FrameCount()), whole->FrameCount());
        for (std::size_t at :
             {std::size_t{0}, std::size_t{12345}, whole->FrameCount() - 7, std::size_t{777}}) {
            ASSERT_TRUE(seeking->Seek(at));
            std::vector<std::int16_t> part(100 * ch);
            const std::size_t got = seeking->Read(part.data(), 100);
            ASSERT_EQ(got, std::min<std::size_t>(100, whole->FrameCount() - at));
            for (std::size_t i = 0; i < got * ch; ++i) ASSERT_EQ(part[i], all[at * ch + i]) << "frame " << at;
        }
    }
}

}  // namespace
}  // namespace engine
