#include "backends/sdl/audio_feeder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"

// Through the feeder's interface only: made, told each frame how long the frame took, it must
// keep the mixer's sounds moving in time, with a device or without one.
namespace sdlapp {
namespace {

// A new voice of the mixer playing a steady tone of that length.
engine::MixerVoice* PlayTone(engine::Mixer& mixer, double seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * engine::Mixer::kSampleRate), 0.25f);
    engine::MixerVoice* voice = mixer.CreateVoice();
    voice->SetClip(engine::AudioClip::FromFloat("tone", engine::Mixer::kSampleRate, 1, samples));
    voice->Play();
    return voice;
}

// SDL's audio started again with the named driver (an unknown name: no device at all).
void RestartAudio(const char* driver) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", driver, 1);
}

}  // namespace

// On SDL's dummy driver the feeder opens a device and a short sound, fed frame by frame, plays to
// its end (within a second of wall time for a tenth of a second of sound: no speed is measured).
TEST(AudioFeeder, OnTheDummyDriverASoundPlaysToItsEnd) {
    RestartAudio("dummy");
    engine::AudioSystem audio;
    AudioFeeder feeder(audio);
    ASSERT_TRUE(feeder.HasDevice());
    engine::MixerVoice* voice = PlayTone(audio.mixer, 0.1);
    for (int frame = 0; frame < 100 && voice->IsPlaying(); ++frame) {
        feeder.Feed(1.0 / 60.0);
        SDL_Delay(10);
    }
    EXPECT_FALSE(voice->IsPlaying());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Without any audio device the game's time moves the sounds on, frame by frame, to the sample; the
// parts of a sample that frames leave over add up instead of being lost.
TEST(AudioFeeder, WithoutADeviceTheFramesTimeMovesTheSoundsOn) {
    RestartAudio("no-such-driver");
    engine::AudioSystem audio;
    AudioFeeder feeder(audio);
    ASSERT_FALSE(feeder.HasDevice());
    engine::MixerVoice* voice = PlayTone(audio.mixer, 0.5);
    for (int frame = 0; frame < 25; ++frame) feeder.Feed(0.01);
    EXPECT_NEAR(voice->PositionSeconds(), 0.25, 1e-9);
    for (int frame = 0; frame < 1400; ++frame) feeder.Feed(1.0 / 7000.0);  // 6.86 samples each
    EXPECT_NEAR(voice->PositionSeconds(), 0.45, 1.0 / engine::Mixer::kSampleRate);
    EXPECT_TRUE(voice->IsPlaying());
    feeder.Feed(0.06);
    EXPECT_FALSE(voice->IsPlaying()) << "the half-second sound is over";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace sdlapp
