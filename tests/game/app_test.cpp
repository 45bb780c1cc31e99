/*
 * Checks the minigame order and song tables, the session file that AppManager reads or writes when
 * its scene is created, and the TimeTrigger countdown. The session tests start a manager through
 * StartApp or a runtime of their own, then compare its state with the file on disk. Debug mode
 * selects the file's form, plain JSON when on and Base64 when off, so the flag has to be set
 * before the scene loads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/base64.h"
#include "engine/platform/file_io.h"
#include "game/app/app_manager.h"
#include "game/app/app_settings.h"
#include "game/app/minigame_type.h"
#include "game/app/time_trigger.h"
#include "tests/game/game_fixture.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::string s;
    engine::ReadTextFile(path, s);
    return s;
}

class SessionTest : public GameFixture {
  protected:
    // Builds a scene with an AppManager (as "_preload" would) and runs its creation.
    AppManager* StartApp() {
        // The scene stays registered in rt, so a test can load it again to act out a second run
        // over the same data folder.
        rt.RegisterScene("S", [](engine::Scene&) {
            engine::Runtime::Current().CreateObject("App")->AddComponent<AppManager>();
        });
        rt.LoadSceneNow("S");
        return AppManager::Instance();
    }
    std::string SessionPath() const { return dataDir + "/sess.ion"; }
};

}  // namespace

TEST(MinigameCatalogue, ScenesMapOrderAndSongs) {
    EXPECT_EQ(SceneNameOf(MinigameType::ArcticPuzzle), "Minigame01");
    EXPECT_EQ(SceneNameOf(MinigameType::ToolSizes), "Minigame15");
    // The index is the map position and the value is the minigame's enum number. The 0 at index 13
    // is ArcticPuzzle, which is why PositionOf must return 13 for it.
    const int expectedOrder[] = {4, 2, 9, 11, 13, 3, 6, 7, 8, 1, 10, 12, 14, 0, 5};
    for (int p = 0; p < kMinigameCount; ++p)
        EXPECT_EQ(static_cast<int>(MapIconsArrangement::IconsOrder()[p]), expectedOrder[p]);
    EXPECT_EQ(MapIconsArrangement::PositionOf(MinigameType::ArcticPuzzle), 13);
    EXPECT_EQ(BackgroundSongsArrangement::BackgroundSongs()[0], "bgSong2");
    EXPECT_EQ(BackgroundSongsArrangement::BackgroundSongs()[9], "bgSong6");
    EXPECT_EQ(BackgroundSongsArrangement::BackgroundSongs()[14], "bgSong6");
}

TEST_F(SessionTest, FirstRunWritesOneNegativeDateAndSecondRunWritesNothing) {
    AppManager* app = StartApp();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->FirstSessionEver());
    std::string json;
    ASSERT_TRUE(engine::Base64Decode(ReadAll(SessionPath()), json));
    nlohmann::json j = nlohmann::json::parse(json);
    ASSERT_EQ(j.size(), 1u);
    std::string date = j["firstTimeOpenDate"];
    // The date is a signed 64-bit number in text form; with its top bit set it prints as negative.
    EXPECT_EQ(date[0], '-');
    // The expected text is rebuilt from the parsed date, so a space, a line break or another key
    // in the file would fail here.
    EXPECT_EQ(json, "{\"firstTimeOpenDate\":\"" + date + "\"}");  // compact
    // Bit 63 is the local mark; the rest is 100-ns ticks since 0001-01-01 (some time after 2020).
    unsigned long long raw = static_cast<unsigned long long>(std::stoll(date));
    EXPECT_GT(raw & ~(1ULL << 63), 637134336000000000ULL);

    // The write time is kept to show that a valid session is only read: saving it again, even with
    // equal content, would move this time.
    auto before = std::filesystem::last_write_time(SessionPath());
    // A new run: the scene is loaded again, replacing the first manager.
    rt.LoadSceneNow("S");
    ASSERT_NE(AppManager::Instance(), nullptr);
    EXPECT_NE(AppManager::Instance(), app);
    EXPECT_FALSE(AppManager::Instance()->FirstSessionEver());
    EXPECT_EQ(AppManager::Instance()->GetAppSession().firstTimeOpenDate, date);
    EXPECT_EQ(std::filesystem::last_write_time(SessionPath()), before);
}

TEST_F(SessionTest, BadFilesAreReplacedAndExtraKeysIgnored) {
    // `replaced` says whether the manager must treat the file as unusable, start a first session
    // and overwrite it. The same content can go either way: plain JSON is kept with debug on and
    // replaced with debug off, and Base64 the other way round.
    struct Case {
        const char* name;
        std::string content;
        bool debug;
        bool replaced;
    } cases[] = {
        {"not base64", "%%%not base64%%%", false, true},
        {"plain json without debug", "{\"firstTimeOpenDate\":\"-1\"}", false, true},
        {"bad utf-8", engine::Base64Encode("\xff\xfe{}"), false, true},
        {"base64 of non-json", engine::Base64Encode("hello"), false, true},
        {"extra keys", engine::Base64Encode("{\"x\":5,\"firstTimeOpenDate\":\"-42\"}"), false, false},
        {"empty date", engine::Base64Encode("{\"firstTimeOpenDate\":\"\"}"), false, true},
        {"base64 read with debug on", engine::Base64Encode("{\"firstTimeOpenDate\":\"-42\"}"), true, true},
        {"plain json with debug on", "{\"firstTimeOpenDate\":\"-42\"}", true, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own runtime, which ends with the loop pass, so no manager of an
        // earlier case is left to count as the first instance.
        engine::Runtime run;
        engine::Platform::Get().dataPath = dataDir;
        AppSettings::debugEnabled = c.debug;
        { std::ofstream(SessionPath()) << c.content; }
        run.RegisterScene("S", [](engine::Scene&) {
            engine::Runtime::Current().CreateObject("App")->AddComponent<AppManager>();
        });
        run.LoadSceneNow("S");
        AppManager* app = AppManager::Instance();
        ASSERT_NE(app, nullptr) << c.name;
        EXPECT_EQ(app->FirstSessionEver(), c.replaced) << c.name;
        if (!c.replaced) {
            EXPECT_EQ(app->GetAppSession().firstTimeOpenDate, "-42") << c.name;
        }
        // With debug on the text is used as it stands; otherwise it must decode first. Either way
        // valid JSON must be on disk after the start, whatever was there before.
        std::string text = ReadAll(SessionPath()), json = text;
        if (!c.debug) {
            ASSERT_TRUE(engine::Base64Decode(text, json)) << c.name;
        }
        EXPECT_TRUE(nlohmann::json::accept(json)) << c.name;
        AppSettings::debugEnabled = false;
    }
}

TEST(TimeTrigger, CountsDownAndFiresOneUpdateLater) {
    int fired = 0;
    TimeTrigger t;
    // An update that finds time left only subtracts: 0.5 goes to 0.3, 0.1 and -0.1 without firing.
    // The fourth update finds nothing left and calls the callback.
    t.Start(0.5f, [&] { ++fired; });
    t.Update(0.2f);
    EXPECT_NEAR(t.timeRemaining, 0.3f, 1e-6);
    t.Update(0.2f);
    t.Update(0.2f);
    EXPECT_NEAR(t.timeRemaining, -0.1f, 1e-6);
    EXPECT_EQ(fired, 0);
    t.Update(0.2f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t.timerRunning);

    t.Start(0.5f, [&] { ++fired; });
    t.Update(0.2f);
    t.Stop();
    // Five updates make a full second, well past the 0.3 s that were left, so a countdown that
    // survived Stop would have fired.
    for (int i = 0; i < 5; ++i) t.Update(0.2f);
    EXPECT_EQ(fired, 1);

    // Start(0) fires in the next update, and a callback can chain another countdown.
    int chained = 0;
    TimeTrigger c;
    // The callback restarts the trigger it is called from, so Update must not clear the running
    // state after the call, or the new countdown would be lost. The count goes 1, 2, 3 over three
    // updates and the third call starts nothing.
    c.Start(0.0f, [&] {
        if (++chained < 3) c.Start(0.0f, c.callback);
    });
    for (int i = 0; i < 3; ++i) c.Update(0.016f);
    EXPECT_EQ(chained, 3);
}

TEST_F(SessionTest, SecondSingletonDestroysItsOwnObjectAndWarns) {
    std::vector<std::string> lines;
    AppSettings::debugEnabled = true;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    AppManager* first = StartApp();
    std::string date = first->GetAppSession().firstTimeOpenDate;
    engine::SceneObject* dup = rt.CreateObject("Second");
    // The Ref turns false once its object is destroyed, so it can be asked about the duplicate
    // where the raw pointer could not be used any more.
    engine::Ref<engine::SceneObject> dupRef(dup);
    // The duplicate is found during this very call: its object is gone right after it, without a
    // frame being run.
    dup->AddComponent<AppManager>();
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(AppManager::Instance(), first);
    EXPECT_EQ(first->GetAppSession().firstTimeOpenDate, date);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Warning: multiple Second (AppManager) in scene!"),
              lines.end());
    // The sink holds a reference to `lines`, so it must be removed before the vector goes out of
    // scope.
    engine::Log::SetSink(nullptr);
    AppSettings::debugEnabled = false;
    engine::Log::SetDebugEnabled(false);
}
