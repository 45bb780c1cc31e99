#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "backends/headless/driver.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "game/app/app_manager.h"
#include "game/app/app_session.h"
#include "game/game.h"
#include "game/menu/menu_manager.h"
#include "game/parents/in_app_rate_me.h"
#include "tests/temp_dir.h"

namespace fs = std::filesystem;

namespace {

headless::Options Opts(const std::string& dataDir) {
    headless::Options o;
    o.dataDir = dataDir;
    o.assetDir = PLAYMAP_ASSET_DIR;
    return o;
}

// The child: the real start-up (the session is read or written, the settings opened, the review
// counter written), then, as fast as it can, the music switch, the session and the review counter
// written over and over, until it is killed. It tells the parent through `ready` when the start-up
// is over.
[[noreturn]] void RunUntilKilled(const std::string& dataDir, int ready) {
    engine::Log::SetEcho(false);
    headless::Driver driver(Opts(dataDir), game::InstallGame);
    driver.Wait(3.5);  // the splash, "_preload" and the map
    char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(3);
    bool muted = false;
    for (int i = 0;; ++i) {
        if (MenuManager* menu = MenuManager::Instance()) menu->OnChangeMusicButtonClicked(muted = !muted);
        SaveSystem::SaveConfig(AppSession{"-" + std::to_string(8584930815234567890LL - i)});
        engine::Platform::Get().settings.SetInt(InAppRateMe::kSettingKey, i % 3);
        driver.Step(1);
    }
}

// Every file the game keeps is whole: it reads as what it is.
void ExpectWholeFiles(const std::string& dataDir, int kill) {
    for (const auto& e : fs::directory_iterator(dataDir)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << "kill " << kill << ": " << name;
        if (name.find(".tmp-") != std::string::npos) continue;  // a killed write's temporary: never read
        std::string text;
        ASSERT_TRUE(engine::ReadTextFile(e.path().string(), text)) << name;
        EXPECT_FALSE(text.empty()) << "kill " << kill << ": " << name << " is empty";
        if (name == SaveSystem::kFileName) {
            AppSession s;
            std::string error;
            EXPECT_TRUE(SaveSystem::ParseSessionText(text, true, s, error))
                << "kill " << kill << ": " << error;
        } else if (name == "settings.json") {
            engine::KeyValueStore store;
            std::string error;
            EXPECT_TRUE(store.ReadText(text, &error)) << "kill " << kill << ": " << error;
        }
    }
}

}  // namespace

// kill -9 at random moments of the start-up and of the writes (the music switch, the session, the
// review counter), on one data folder again and again: no file is ever torn, empty or unreadable,
// and the next start reads everything without finding a bad file.
TEST(KillNine, NoFileIsTornAndTheNextStartReadsThem) {
    // A few dozen kills in the regular runs; PLAYMAP_KILL9_LOOPS asks for more.
    const char* loops = std::getenv("PLAYMAP_KILL9_LOOPS");
    const int kKills = loops ? std::max(2, std::atoi(loops)) : 20;
    testutil::TempDir data("kill9");
    std::mt19937 rng(16);
    double startUpMs = 0;  // measured on the first run
    int killedAfterStartUp = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        auto begin = std::chrono::steady_clock::now();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunUntilKilled(data.String(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        if (kill == 0) {
            char byte = 0;
            ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
            startUpMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } else {
            // Anywhere from the first instruction to well into the writing loop.
            double ms = std::uniform_real_distribution<double>(0.0, startUpMs * 1.5)(rng);
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(ms * 1000)));
            killedAfterStartUp += ms > startUpMs;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        ExpectWholeFiles(data.String(), kill);
    }
    EXPECT_GT(killedAfterStartUp, 0);

    // The next start reads the session and the settings as they are (nothing is found bad and
    // replaced): the first-start date stays, and so does the music switch.
    std::string text;
    ASSERT_TRUE(engine::ReadTextFile(data.String() + "/" + SaveSystem::kFileName, text));
    AppSession before;
    std::string error;
    ASSERT_TRUE(SaveSystem::ParseSessionText(text, true, before, error)) << error;
    engine::KeyValueStore settings;
    ASSERT_TRUE(settings.Open(data.String() + "/settings.json"));
    const int sound = settings.GetInt(MenuManager::IsMusicEnabledPrefKey, -1);
    engine::Log::SetEcho(false);
    headless::Driver driver(Opts(data.String()), game::InstallGame);
    driver.Wait(3.5);
    engine::Log::SetEcho(true);
    ASSERT_NE(AppManager::Instance(), nullptr);
    EXPECT_FALSE(AppManager::Instance()->FirstSessionEver());
    EXPECT_EQ(AppManager::Instance()->GetAppSession().firstTimeOpenDate, before.firstTimeOpenDate);
    EXPECT_EQ(engine::Platform::Get().settings.GetInt(MenuManager::IsMusicEnabledPrefKey, -1), sound);
    ExpectWholeFiles(data.String(), kKills);
    std::printf("kill -9: %d kills (%d after the start-up of %.0f ms)\n", kKills, killedAfterStartUp,
                startUpMs);
}
