/*
 * Runs AudioManager on generated two-second clips and checks which sounds it lists, how effects
 * restart and how background songs fade. The fixture creates the clips, loads a scene holding the
 * manager and keeps its instance. Advance then moves game frames and the mixer together, so fades
 * and playback positions can be worked out from frame counts.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "game/app/app_settings.h"
#include "game/app/minigame_type.h"
#include "game/audio/audio_manager.h"
#include "tests/game/game_fixture.h"

namespace {

class AudioManagerTest : public GameFixture {
  protected:
    AudioManagerTest() {
        // The clips must exist before the scene loads, since the manager lists only sounds whose
        // clip it finds. The names are those of clips, not of sounds: five clips yield six sounds.
        FakeClips({"clickFun", "bgSong1", "bgSong2", "bgSong6", "engine_running"}, 2.0);
        rt.RegisterScene("S",
                         [this](engine::Scene&) { rt.CreateObject("Audio")->AddComponent<AudioManager>(); });
        rt.LoadSceneNow("S");
        audio = AudioManager::Instance();
    }
    void Advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // 800 samples at 48000 per second are 1/60 s, the length of one frame, so 30 steps are
            // half a second for both game and sound.
            engine::AudioSystem::Get().mixer.Advance(800);
        }
    }
    // Only for listed sounds: findSound gives null for an unknown key.
    engine::AudioSource* Source(const char* key) { return audio->findSound(key)->source; }
    AudioManager* audio = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, OnlySoundsWithClipsAreListedInTableOrder) {
    std::vector<std::string> keys;
    for (auto& s : audio->Sounds()) keys.push_back(s.name);
    EXPECT_EQ(keys, (std::vector<std::string>{"bgSong1", "bgSong2", "bgSong6", "engineRunning",
                                              "itemPlacedOk", "tractorRunning"}));
    EXPECT_FLOAT_EQ(audio->findSound("tractorRunning")->volume, 0.6f);
    EXPECT_EQ(audio->findSound("nope"), nullptr);
}

TEST_F(AudioManagerTest, PlayRestartsAndPitchOnlyChangesPitch) {
    audio->Play("itemPlacedOk");
    Advance(30);
    EXPECT_TRUE(Source("itemPlacedOk")->IsPlaying());
    audio->Play("itemPlacedOk", 1.2f);  // goes on, new pitch
    Advance(90);
    EXPECT_FLOAT_EQ(Source("itemPlacedOk")->Pitch(), 1.2f);
    // 0.5 s at pitch 1 and 1.5 s at pitch 1.2 play 2.3 s of a 2 s clip: it went on and ended.
    EXPECT_FALSE(Source("itemPlacedOk")->IsPlaying());
    audio->Play("itemPlacedOk");
    Advance(60);
    audio->Play("itemPlacedOk");  // restarts from the start
    // A second had played before the restart. Had the sound gone on instead, 1 + 1.5 = 2.5 s would
    // have passed the clip's 2 s end and it would be silent now.
    Advance(90);
    EXPECT_TRUE(Source("itemPlacedOk")->IsPlaying());
}

TEST_F(AudioManagerTest, BackgroundMusicCrossFadesAndKeepsTheSameSong) {
    audio->PlayBgMusic("bgSong1", 1.0f, true);
    EXPECT_NEAR(Source("bgSong1")->Volume(), 0.0f, 0.05f);  // the first step lands at once
    Advance(30);
    EXPECT_NEAR(Source("bgSong1")->Volume(), 1.0f, 1e-4);
    EXPECT_TRUE(Source("bgSong1")->Loop());

    // Index 9 of the song table is bgSong6, so the minigame's song differs from the one playing
    // and a cross-fade starts.
    BackgroundSongsArrangement::MinigameIconIndex = 9;
    audio->PlayMinigameBackgroundSong();
    Advance(31);
    EXPECT_NEAR(Source("bgSong6")->Volume(), 0.7f, 1e-4);
    EXPECT_NEAR(Source("bgSong1")->Volume(), 0.0f, 1e-4);
    EXPECT_TRUE(Source("bgSong1")->IsPlaying()) << "a faded-out song keeps running silently";

    audio->PlayBgMusic("bgSong6", 1.0f, true);  // same song: no restart, volume moves
    Advance(31);
    EXPECT_NEAR(Source("bgSong6")->Volume(), 1.0f, 1e-4);
    // -1 is no map position; the manager then falls back to bgSong2. It also leaves the class-wide
    // index without a minigame for later tests.
    BackgroundSongsArrangement::MinigameIconIndex = -1;
    audio->PlayMinigameBackgroundSong();
    EXPECT_EQ(*audio->DefaultBgMusic, "bgSong2");
}

TEST_F(AudioManagerTest, MusicOffStartsSongsSilentlyAndFadeOfZeroChangesNothing) {
    // Only the sound setting is off here, so the song is started but held at volume 0 and can be
    // heard as soon as music is enabled.
    engine::Platform::Get().settings.SetInt("sound", 0);
    audio->PlayBgMusic("bgSong2", 0.7f, true);
    Advance(40);
    EXPECT_TRUE(Source("bgSong2")->IsPlaying());
    EXPECT_FLOAT_EQ(Source("bgSong2")->Volume(), 0.0f);
    audio->EnableBgMusic(true);
    EXPECT_FLOAT_EQ(Source("bgSong2")->Volume(), 1.0f);  // its table volume: never faded to 0.7

    audio->FadeOut("bgSong2", 0.0f);
    Advance(5);
    EXPECT_FLOAT_EQ(Source("bgSong2")->Volume(), 1.0f);

    // This switch is stronger than the setting above: the request is dropped and bgSong2 stays the
    // current song, while effects still play.
    AppSettings::backgroundMusicEnabled = false;
    audio->PlayBgMusic("bgSong1", 1.0f, true);
    EXPECT_EQ(*audio->DefaultBgMusic, "bgSong2");
    audio->Play("itemPlacedOk");
    EXPECT_TRUE(Source("itemPlacedOk")->IsPlaying());
    AppSettings::backgroundMusicEnabled = true;
}
