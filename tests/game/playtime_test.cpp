// The play-time limit through the real start-up: the long-lived managers of "_preload", an injected
// wall clock, restarts on the same data folder, the parents' area and the good-night scene.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "backends/headless/driver.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/ui.h"
#include "game/app/startup_scenes.h"
#include "game/audio/audio_manager.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/game.h"
#include "game/parents/child_lock_component.h"
#include "game/parents/parents_menu_component.h"
#include "game/parents/play_time_control_component.h"
#include "game/playtime/good_night_scene.h"
#include "game/playtime/play_day.h"
#include "game/playtime/play_time_manager.h"
#include "game/playtime/play_time_settings.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "game/screens/winning_screen_controller.h"
#include "game/screens/winning_screen_scene.h"
#include "tests/game/fake_clips.h"
#include "tests/temp_dir.h"

namespace {

using namespace std::chrono;

// A wall clock that moves only when the test moves it.
class TestClock : public engine::Clock {
  public:
    system_clock::time_point utc;
    long offset = 3600;  // the local time zone is UTC+1
    system_clock::time_point NowUtc() const override { return utc; }
    long LocalOffsetSeconds(system_clock::time_point) const override { return offset; }
    void SetLocal(year_month_day day, hours h, minutes m) {
        utc = system_clock::time_point(sys_days(day).time_since_epoch() + h + m - seconds(offset));
    }
};

// Resets the run's --play-limit value, which lives for the whole process.
struct OverrideGuard {
    ~OverrideGuard() { PlayTimeManager::limitOverrideSeconds = -1; }
};

// One run of the game after another on the same data folder: each run is a fresh runtime with the
// real "_preload" and the real good-night scene; "Menu" is empty and "Minigame01" holds only its
// winning screen.
class PlayTimeTest : public ::testing::Test {
  protected:
    PlayTimeTest() { clock->SetLocal(2025y / March / 14, 10h, 0min); }
    ~PlayTimeTest() override {
        rt.reset();
        engine::Log::SetEcho(true);
    }

    std::string SettingsPath() const { return dataDir + "/settings.json"; }
    void WriteSettings(const std::string& json) { std::ofstream(SettingsPath()) << json; }
    std::string ReadSettings() const {
        std::ifstream in(SettingsPath());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Starts the game: the splash is skipped, "_preload" opens "Menu" (or good night).
    void Boot() {
        rt = std::make_unique<engine::Runtime>();
        engine::Log::SetEcho(false);
        engine::Platform& p = engine::Platform::Get();
        p.dataPath = dataDir;
        p.assetPath = dataDir + "/no-assets";
        p.clock = clock;
        p.settings.Open(SettingsPath());
        testutil::FakeClips({"bgSong1", "bgLullaby", "softChime", "catYawn", "uiButtonClick", "kidsExcited"},
                            0.1);
        RegisterStartupScenes(*rt);
        rt->RegisterScene("Menu", [](engine::Scene&) {});
        rt->RegisterScene("Minigame01", [](engine::Scene&) { BuildWinningScreen(); });
        RegisterGoodNightScene(*rt);
        rt->LoadSceneNow("_preload");
        Play(2.0);
    }
    // Ends the run as a closed window would, and starts the next one.
    void Restart() {
        rt->ApplicationQuit().Raise();
        rt.reset();
        Boot();
    }

    // Frames of 1/60 s; the wall clock moves with them.
    void Play(double seconds, const engine::InputFrame& input = {}) {
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            rt->Frame(1.0 / 60, input);
            clock->utc += microseconds(16667);
        }
    }
    // A finger resting on the screen (it went down on the first of these frames).
    void HoldFinger(double seconds) {
        engine::InputFrame down;
        down.touches.push_back({0, {600, 300}, {}, engine::TouchPhase::Began});
        rt->Frame(1.0 / 60, down);
        engine::InputFrame held;
        held.touches.push_back({0, {600, 300}, {}, engine::TouchPhase::Stationary});
        Play(seconds, held);
        engine::InputFrame up;
        up.touches.push_back({0, {600, 300}, {}, engine::TouchPhase::Ended});
        rt->Frame(1.0 / 60, up);
    }
    void Click(const engine::SceneObject& obj) {
        engine::Rect r = obj.GetComponent<engine::UiElement>()->ScreenRect();
        engine::InputFrame in;
        in.mousePosition = {r.x + r.width / 2, r.y + r.height / 2};
        in.mouseDown = in.mouseHeld = in.mouseUp = true;
        rt->Frame(1.0 / 60, in);
    }
    static engine::SceneObject* FindNamed(engine::SceneObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (int i = 0; i < root.ChildCount(); ++i)
            if (engine::SceneObject* found = FindNamed(*root.Child(i), name)) return found;
        return nullptr;
    }
    // Through the child lock into the parents menu, as a grown-up would.
    void OpenParentsMenu() {
        UiManager* ui = UiManager::Instance();
        ui->MenuParentsButtonClicked();
        Play(0.2);
        ChildLockComponent* lock = ui->GetChildLockComponent();
        int answer = ChildLockComponent::Problems()[lock->CurrentProblem()].answer;
        lock->NumberPressed(std::to_string(answer / 10));
        lock->NumberPressed(std::to_string(answer % 10));
        Play(0.6);
        ASSERT_TRUE(ui->GetParentsMenuComponent()->Object().ActiveSelf());
    }
    engine::SceneObject& ParentsMenu() { return UiManager::Instance()->GetParentsMenuComponent()->Object(); }

    std::string Scene() const {
        SceneChanger* changer = SceneChanger::Instance();
        return changer && changer->CurrentScene() ? *changer->CurrentScene() : "";
    }
    PlayTimeManager& PlayTime() { return *PlayTimeManager::Instance(); }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
    testutil::TempDir dir{"playtime"};
    const std::string dataDir = dir.String();
    std::unique_ptr<engine::Runtime> rt;
};

}  // namespace

TEST_F(PlayTimeTest, ASettingsFileFromBeforeTheLimitMeansNoLimit) {
    WriteSettings("{\n  \"sound\": 0,\n  \"inAppRateShown\": 1\n}\n");
    Boot();
    EXPECT_FALSE(PlayTime().LimitOn());
    Play(120.0);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_FALSE(PlayTime().TimeUp());
    EXPECT_NEAR(PlayTime().UsedSeconds(), 122.0, 1.0);  // counted all the same, for the grown-ups
    // Nothing of the old file is lost; the new record joins it and no limit is written until chosen.
    std::string text = ReadSettings();
    EXPECT_NE(text.find("\"sound\": 0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"inAppRateShown\": "), std::string::npos) << text;
    EXPECT_NE(text.find("\"playTimeToday\": \"2025-03-14 "), std::string::npos) << text;
    EXPECT_EQ(text.find(playtime::kLimitKey), std::string::npos) << text;
}

TEST_F(PlayTimeTest, ARestartMidDayGoesOnWithTheDaysPlayAndAUsedUpDayStartsAtGoodNight) {
    WriteSettings("{\"playTimeLimit\": 10}");
    Boot();
    Play(240.0);
    Restart();
    EXPECT_NEAR(PlayTime().UsedSeconds(), 244.0, 1.5);
    EXPECT_NEAR(PlayTime().RemainingSeconds(), 600.0 - 244.0, 1.5);
    EXPECT_EQ(Scene(), "Menu");
    Play(400.0);  // the time runs out on the map: good night as soon as no finger is down
    EXPECT_EQ(Scene(), kGoodNightSceneName);
    const double used = PlayTime().UsedSeconds();
    Play(60.0);
    EXPECT_NEAR(PlayTime().UsedSeconds(), used, 1e-9);  // bedtime is not play
    Restart();
    EXPECT_TRUE(PlayTime().TimeUp());
    EXPECT_EQ(Scene(), kGoodNightSceneName);
}

TEST_F(PlayTimeTest, ANewDayStartsAtZeroAndWakesTheGoodNightScene) {
    WriteSettings("{\"playTimeLimit\": 10}");
    clock->SetLocal(2025y / March / 14, 23h, 45min);
    Boot();
    Play(601.0);
    EXPECT_EQ(Scene(), kGoodNightSceneName);
    Play(5 * 60.0);  // past local midnight
    EXPECT_EQ(PlayTime().Ledger().Record().day, *playtime::ParseDayText("2025-03-15"));
    EXPECT_FALSE(PlayTime().TimeUp());
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_NE(ReadSettings().find("\"playTimeToday\": \"2025-03-15 "), std::string::npos) << ReadSettings();
    // Restarted the next morning: the map as usual, with the whole limit.
    Restart();
    clock->SetLocal(2025y / March / 16, 8h, 0min);
    Play(2.0);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_LT(PlayTime().UsedSeconds(), 3.0);
}

TEST_F(PlayTimeTest, AClockSetBackGivesNoTimeAndAClockSetForwardStartsANewDay) {
    WriteSettings("{\"playTimeLimit\": 10}");
    Boot();
    Play(610.0);
    ASSERT_EQ(Scene(), kGoodNightSceneName);
    clock->utc -= hours(24 * 3);
    Play(5.0);
    EXPECT_TRUE(PlayTime().TimeUp());
    EXPECT_EQ(Scene(), kGoodNightSceneName);
    EXPECT_EQ(PlayTime().Ledger().Record().day, *playtime::ParseDayText("2025-03-14"));
    clock->utc += hours(24 * 4);
    Play(5.0);
    EXPECT_FALSE(PlayTime().TimeUp());
    EXPECT_EQ(Scene(), "Menu");
}

TEST_F(PlayTimeTest, TheParentsAreaAndTheBackgroundDoNotCount) {
    WriteSettings("{\"playTimeLimit\": 10}");
    Boot();
    UiManager* ui = UiManager::Instance();
    struct Away {
        const char* what;
        std::function<void()> open, close;
        bool foreground;
    };
    for (const Away& away : {Away{"child lock", [ui] { ui->ShowChildLock({}); },
                                  [ui] { ui->GetChildLockComponent()->Object().SetActive(false); }, true},
                             Away{"parents menu", [ui] { ui->ShowDearParentsMenu(true); },
                                  [ui] { ui->GetParentsMenuComponent()->Close(); }, true},
                             Away{"another app in front", [] {}, [] {}, false}}) {
        Play(10.0);
        double before = PlayTime().UsedSeconds();
        away.open();
        engine::InputFrame in;
        in.foreground = away.foreground;
        Play(90.0, in);
        EXPECT_NEAR(PlayTime().UsedSeconds(), before, 0.05) << away.what;
        away.close();
        Play(10.0);
        EXPECT_NEAR(PlayTime().UsedSeconds(), before + 10.0, 0.1) << away.what;
    }
}

TEST_F(PlayTimeTest, TheMinigameMayBeFinishedAndItsWinningScreenOpensGoodNight) {
    WriteSettings("{\"playTimeLimit\": 1}");
    Boot();
    SceneChanger::Instance()->GoToScene("Minigame01");
    Play(60.0);
    ASSERT_TRUE(PlayTime().TimeUp());
    EXPECT_EQ(Scene(), "Minigame01");
    EXPECT_EQ(PlayTime().CurrentPhase(), PlayTimeManager::Phase::Grace);
    Play(30.0);
    EXPECT_EQ(Scene(), "Minigame01");  // nothing is cut off
    WinningScreenController::Instance()->StartWinningSequence();
    Play(4.0);
    EXPECT_EQ(Scene(), "Minigame01");  // the cheering goes on
    Play(2.0);
    EXPECT_EQ(Scene(), kGoodNightSceneName);  // where the next minigame would have opened
}

TEST_F(PlayTimeTest, AfterTwoMoreMinutesGoodNightWaitsOnlyForTheHandsToBeFree) {
    WriteSettings("{\"playTimeLimit\": 1}");
    Boot();
    SceneChanger::Instance()->GoToScene("Minigame01");
    Play(60.0);
    ASSERT_TRUE(PlayTime().TimeUp());
    HoldFinger(PlayTimeManager::kGraceSeconds + 5.0);  // a long drag across the end of the grace
    EXPECT_EQ(PlayTime().CurrentPhase(), PlayTimeManager::Phase::Overtime);
    EXPECT_EQ(Scene(), "Minigame01");
    Play(0.5);
    EXPECT_EQ(Scene(), "Minigame01");  // the lifted item may still settle
    Play(1.0);
    EXPECT_EQ(Scene(), kGoodNightSceneName);
}

TEST_F(PlayTimeTest, TheHomeButtonDuringTheGraceLeadsToGoodNightToo) {
    WriteSettings("{\"playTimeLimit\": 1}");
    Boot();
    SceneChanger::Instance()->GoToScene("Minigame01");
    Play(62.0);
    ASSERT_EQ(PlayTime().CurrentPhase(), PlayTimeManager::Phase::Grace);
    UiManager::Instance()->HomeButtonClicked();
    Play(2.0);
    EXPECT_EQ(Scene(), kGoodNightSceneName);
}

TEST_F(PlayTimeTest, AtGoodNightOnlyTheParentsButtonShowsTheBackKeyDoesNothingAndTheLullabyPlays) {
    WriteSettings("{\"playTimeLimit\": 10}");
    Boot();
    Play(605.0);
    ASSERT_EQ(Scene(), kGoodNightSceneName);
    UiManager* ui = UiManager::Instance();
    EXPECT_FALSE(ui->homeButton->ActiveSelf());
    EXPECT_FALSE(ui->menuBackButton->ActiveSelf());
    EXPECT_TRUE(ui->menuParentsButton->ActiveSelf());
    EXPECT_EQ(AudioManager::Instance()->DefaultBgMusic, std::optional<std::string>("bgLullaby"));
    engine::InputFrame back;
    back.backKeyUp = true;
    rt->Frame(1.0 / 60, back);
    Play(2.0);
    EXPECT_EQ(Scene(), kGoodNightSceneName);
    EXPECT_FALSE(SceneChanger::Instance()->SceneLoadingActive());
}

TEST_F(PlayTimeTest, AGrownUpAddsTenMinutesOrSwitchesTheLimitOffAndTheMapComesBack) {
    struct Case {
        const char* button;
        bool limitOnAfter;
        int litAfter;            // the daily limit shown chosen
        const char* shownAfter;  // minutes played today, of how many
    };
    for (Case c : {Case{"AddTen", true, 10, "10 / 20 min"}, Case{"NoLimit", false, 0, "10 min"}}) {
        WriteSettings("{\"playTimeLimit\": 10}");
        Boot();
        Play(605.0);
        ASSERT_EQ(Scene(), kGoodNightSceneName) << c.button;
        OpenParentsMenu();
        auto* control = FindNamed(ParentsMenu(), "PlayTime")->GetComponent<PlayTimeControlComponent>();
        EXPECT_EQ(control->ChosenMinutes(), 10);
        EXPECT_EQ(control->playedToday->text, "10 / 10 min");
        engine::SceneObject* button = FindNamed(ParentsMenu(), c.button);
        ASSERT_NE(button, nullptr) << c.button;
        Click(*button);
        Play(3.0);
        EXPECT_EQ(control->ChosenMinutes(), c.litAfter) << c.button;
        EXPECT_EQ(control->playedToday->text, c.shownAfter) << c.button;
        EXPECT_EQ(control->addTenButton->interactable, c.limitOnAfter) << c.button;
        EXPECT_EQ(Scene(), kGoodNightSceneName) << c.button;  // the menu is still open
        UiManager::Instance()->GetParentsMenuComponent()->Close();
        Play(2.0);
        EXPECT_EQ(Scene(), "Menu") << c.button;
        EXPECT_FALSE(PlayTime().TimeUp()) << c.button;
        EXPECT_EQ(PlayTime().LimitOn(), c.limitOnAfter) << c.button;
        if (c.limitOnAfter) {
            EXPECT_NEAR(PlayTime().RemainingSeconds(), 598.0, 1.5) << c.button;  // the map has opened
        }
        // Stored at once: a restart keeps the grown-up's choice.
        Restart();
        EXPECT_EQ(Scene(), "Menu") << c.button;
        EXPECT_EQ(PlayTime().LimitOn(), c.limitOnAfter) << c.button;
        rt.reset();
        std::filesystem::remove(SettingsPath());
    }
}

// Autoplay with a short limit: it plays on until the chain reaches the good-night scene and ends
// there with status 0.
TEST(PlayTimeAutoplay, EndsAtTheGoodNightSceneWithStatusZero) {
    OverrideGuard guard;
    game::SetPlayLimitForThisRun(45);
    testutil::TempDir dir("playtime_autoplay");
    headless::Options o;
    o.dataDir = dir.String();
    o.assetDir = PLAYMAP_ASSET_DIR;
    std::ostringstream out;
    {
        headless::Driver driver(o, game::InstallGame);
        autoplay::AutoplayDriver player(out, "");
        int status = autoplay::PlayHeadless(driver, player, 60LL * 60 * 10);
        EXPECT_EQ(status, 0) << out.str();
        EXPECT_EQ(player.Completed().size(), 1u) << out.str();  // the first minigame takes a minute
        ASSERT_NE(SceneChanger::Instance(), nullptr);
        EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), kGoodNightSceneName);
    }
    EXPECT_NE(out.str().find("autoplay: reached the good-night scene after 1 minigames"), std::string::npos)
        << out.str();
}
