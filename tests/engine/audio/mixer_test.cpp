/*
 * Plays clips made from formulas through a Mixer and compares the stereo output, the voice's
 * position and its playing flag with expected values. Output is interleaved left and right at
 * 48000 frames a second, so frame n starts at sample 2n. A voice needs its clip before Play, which
 * does nothing without one, and a new clip stops it. Render and Advance move voices alike but only
 * Render yields samples; two tests run them side by side and require the same frames.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<AudioClip> SineClip(int rate, double hz, size_t frames, double phase = 0.0) {
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate + phase));
    return AudioClip::FromFloat("sine", rate, 1, samples);
}

std::shared_ptr<AudioClip> ConstantClip(int rate, int channels, size_t frames, float value) {
    return AudioClip::FromFloat("constant", rate, channels, std::vector<float>(frames * channels, value));
}

std::vector<float> RenderFrames(Mixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.Render(out.data(), frames);
    return out;
}

// Sign changes of the left channel.
int ZeroCrossings(const std::vector<float>& stereo) {
    int count = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        if ((stereo[i - 2] < 0.0f) != (stereo[i] < 0.0f)) ++count;
    }
    return count;
}

double Rms(const std::vector<float>& values) {
    double sum = 0.0;
    for (float v : values) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / values.size());
}

// The same clip in two mixers, one voice each: `a` in the mixer that is rendered, `b` in the one
// that is only advanced.
struct RenderedAndAdvanced {
    RenderedAndAdvanced(const std::shared_ptr<AudioClip>& clip, float pitch, bool loop) {
        for (MixerVoice* v : {a, b}) {
            v->SetClip(clip);
            v->SetPitch(pitch);
            v->SetLoop(loop);
            v->Play();
        }
    }
    // The mixers are declared ahead of a and b because members initialise in that order and
    // CreateVoice is called on them; the constructor body then finds both pointers set.
    Mixer rendered;
    Mixer advanced;
    MixerVoice* a = rendered.CreateVoice();
    MixerVoice* b = advanced.CreateVoice();
};

struct SpeedCase {
    int clipRate;
    float pitch;
};

TEST(MixerTest, FrequencyFollowsPitchAndClipRate) {
    // A 200 Hz tone rendered for one second crosses zero 400 times at pitch 1.
    for (SpeedCase c : {SpeedCase{48000, 1.0f},
                        {48000, 2.0f},
                        {48000, 0.5f},
                        {22050, 1.0f},
                        {22050, 2.0f},
                        {44100, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << "rate " << c.clipRate << " pitch " << c.pitch);
        Mixer mixer;
        MixerVoice* voice = mixer.CreateVoice();
        // Three seconds of clip, because pitch 2 uses up two in the one second rendered and the
        // voice must not run out.
        voice->SetClip(SineClip(c.clipRate, 200.0, static_cast<size_t>(c.clipRate) * 3));
        voice->SetPitch(c.pitch);
        voice->Play();
        const std::vector<float> out = RenderFrames(mixer, Mixer::kSampleRate);
        EXPECT_NEAR(ZeroCrossings(out), 400.0 * c.pitch, 2.0);
        EXPECT_NEAR(voice->PositionSeconds(), c.pitch, 1e-6);
        EXPECT_FLOAT_EQ(out[1000], out[1001]) << "a mono clip sounds the same on both channels";
    }
}

TEST(MixerTest, VolumeAndMasterVolumeScaleTheLevel) {
    auto clip = SineClip(48000, 440.0, 48000);
    auto rmsAt = [&](float volume, float master) {
        Mixer mixer;
        mixer.SetMasterVolume(master);
        MixerVoice* voice = mixer.CreateVoice();
        voice->SetClip(clip);
        voice->SetVolume(volume);
        voice->Play();
        // Half a second holds 220 whole periods of 440 Hz, so the RMS for a peak of 0.5 is 0.5 /
        // sqrt(2), about 0.354, with no part period to skew it.
        return Rms(RenderFrames(mixer, 24000));
    };
    const double full = rmsAt(1.0f, 1.0f);
    EXPECT_NEAR(full, 0.5 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(rmsAt(0.5f, 1.0f) / full, 0.5, 1e-4);
    EXPECT_NEAR(rmsAt(0.25f, 1.0f) / full, 0.25, 1e-4);
    EXPECT_NEAR(rmsAt(1.0f, 0.5f) / full, 0.5, 1e-4);
    // Exactly zero: a volume set before the first block holds from its first frame, with no glide
    // down from full.
    EXPECT_EQ(rmsAt(0.0f, 1.0f), 0.0);
}

TEST(MixerTest, VolumeChangeGlidesAcrossOneBlock) {
    Mixer mixer;
    MixerVoice* voice = mixer.CreateVoice();
    voice->SetClip(ConstantClip(48000, 1, 48000, 0.5f));
    voice->Play();
    // Settles the voice at volume 1, so the next block has a level to glide from.
    RenderFrames(mixer, 100);
    voice->SetVolume(0.0f);
    const std::vector<float> out = RenderFrames(mixer, 100);
    EXPECT_NEAR(out[0], 0.5f, 1e-6);
    // Sample 100 is the left channel of frame 50, halfway down: 0.5 * 0.5 = 0.25. Sample 198 is
    // frame 99, the last, at about 0.5 * 0.01 = 0.005.
    EXPECT_NEAR(out[100], 0.25f, 1e-6);
    EXPECT_LT(out[198], 0.01f);
    EXPECT_EQ(RenderFrames(mixer, 10)[0], 0.0f);
}

TEST(MixerTest, LoopRunsPastTheEndWithoutAGap) {
    // 4800 frames at 24 kHz hold exactly twenty periods of 100 Hz: looped, they must give an
    // endless sine, also on the frames interpolated between the clip's last and first frame.
    Mixer mixer;
    MixerVoice* voice = mixer.CreateVoice();
    // Phase 1 puts the seam at about 0.5 * sin(1) = 0.42 instead of zero, so a silent frame there
    // would far exceed the tolerance.
    voice->SetClip(SineClip(24000, 100.0, 4800, 1.0));
    voice->SetLoop(true);
    voice->Play();
    std::vector<float> out;
    // The clip lasts 9600 output frames and 15540 are rendered, so the seam is crossed once, 276
    // frames into the thirteenth block and not at a block edge.
    for (int block = 0; block < 20; ++block) {
        const std::vector<float> part = RenderFrames(mixer, 777);
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_TRUE(voice->IsPlaying());
    double worst = 0.0;
    for (size_t i = 0; i < out.size() / 2; ++i) {
        const double ideal = 0.5 * std::sin(2.0 * std::numbers::pi * 100.0 * i / 48000.0 + 1.0);
        worst = std::max(worst, std::fabs(out[i * 2] - ideal));
    }
    EXPECT_LT(worst, 2e-4);
}

struct EndCase {
    int clipRate;
    size_t clipFrames;
    float pitch;
    size_t endFrame;  // output frames that sound
};

// endFrame is clipFrames * 48000 / (clipRate * pitch), rounded up: 1001 frames at pitch 2 last
// 500.5, so the voice still sounds on a 501st.
const EndCase kEndCases[] = {
    {48000, 1000, 1.0f, 1000}, {48000, 1000, 2.0f, 500},    {48000, 1001, 2.0f, 501},
    {48000, 1000, 0.5f, 2000}, {22050, 11025, 1.0f, 24000}, {44100, 4410, 1.5f, 3200},
};

TEST(MixerTest, OneShotStopsOnItsLastFrameInRenderAndAdvance) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(testing::Message()
                     << "rate " << c.clipRate << " frames " << c.clipFrames << " pitch " << c.pitch);
        RenderedAndAdvanced two(ConstantClip(c.clipRate, 2, c.clipFrames, 0.5f), c.pitch, false);
        auto& [rendered, advanced, a, b] = two;
        rendered.Advance(0);
        advanced.Advance(c.endFrame - 1);
        EXPECT_TRUE(b->IsPlaying());
        advanced.Advance(1);
        EXPECT_FALSE(b->IsPlaying());

        // Rendered in one block: exactly endFrame frames sound, and then the voice is done.
        const std::vector<float> out = RenderFrames(rendered, c.endFrame + 50);
        EXPECT_FALSE(a->IsPlaying());
        // The clip is a constant 0.5, so the first zero can only come after its end; the 50 extra
        // frames leave room to see it.
        size_t sounding = 0;
        while (sounding < out.size() / 2 && out[sounding * 2] != 0.0f) ++sounding;
        EXPECT_EQ(sounding, c.endFrame);

        // Frame by frame, rendering and advancing stop on the same frame.
        a->Play();
        b->Play();
        size_t renderEnd = 0;
        size_t advanceEnd = 0;
        float frame[2];
        // Frames count from 1 so that 0 can mean not stopped yet. The extra pass lets a stop that
        // is one frame late show as endFrame + 1.
        for (size_t i = 1; i <= c.endFrame + 1; ++i) {
            rendered.Render(frame, 1);
            advanced.Advance(1);
            if (!renderEnd && !a->IsPlaying()) renderEnd = i;
            if (!advanceEnd && !b->IsPlaying()) advanceEnd = i;
        }
        EXPECT_EQ(renderEnd, c.endFrame);
        EXPECT_EQ(advanceEnd, c.endFrame);
    }
}

TEST(MixerTest, AdvanceKeepsTheSamePositionAsRender) {
    RenderedAndAdvanced two(SineClip(44100, 300.0, 1000), 1.37f, true);
    auto& [rendered, advanced, a, b] = two;
    std::vector<float> out(400 * 2);
    // The 14100 frames in all step about 1.26 clip frames each and go round the 1000-frame clip
    // some 17 times. Positions are compared without tolerance, so a difference in rounding or
    // wrapping shows.
    for (int block = 0; block < 40; ++block) {
        rendered.Render(out.data(), 333 + block);
        advanced.Advance(333 + block);
        ASSERT_EQ(a->PositionSeconds(), b->PositionSeconds()) << "block " << block;
    }
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
}

TEST(MixerTest, ManyLoudVoicesStayWithinFullScale) {
    Mixer mixer;
    auto clip = ConstantClip(48000, 1, 4800, 0.9f);
    // 56 voices at 0.9 add up to 50.4, far beyond full scale, so each sample must come out above
    // the knee yet no higher than 1.
    for (int i = 0; i < 56; ++i) {
        MixerVoice* voice = mixer.CreateVoice();
        voice->SetClip(clip);
        voice->Play();
    }
    const std::vector<float> out = RenderFrames(mixer, 1000);
    for (float v : out) {
        ASSERT_GT(v, Mixer::kLimiterKnee);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(MixerTest, VoiceLifecycle) {
    Mixer mixer;
    MixerVoice* voice = mixer.CreateVoice();
    MixerVoice* other = mixer.CreateVoice();
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying()) << "no clip, nothing to play";

    voice->SetClip(ConstantClip(48000, 1, 4800, 0.5f));
    voice->Play();
    mixer.Advance(2400);
    EXPECT_NEAR(voice->PositionSeconds(), 0.05, 1e-9);
    voice->Play();
    EXPECT_EQ(voice->PositionSeconds(), 0.0) << "Play restarts from the start";
    mixer.Advance(100);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    // Playing again first, so that it is SetClip that stops the voice.
    voice->Play();
    voice->SetClip(ConstantClip(48000, 1, 10, 0.5f));
    EXPECT_FALSE(voice->IsPlaying()) << "a new clip stops the voice";

    mixer.DestroyVoice(other);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    std::vector<float> out = RenderFrames(mixer, 10);
    EXPECT_EQ(out[0], 0.0f);
}

}  // namespace
}  // namespace engine
