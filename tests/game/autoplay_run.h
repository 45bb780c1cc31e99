#pragma once

#include <set>
#include <sstream>
#include <string>

#include "backends/headless/driver.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/game.h"
#include "game/screens/scene_changer.h"
#include "tests/temp_dir.h"

// The whole game through its real start-up on the headless driver, in a fresh data folder, played
// by the autoplay (from the start balloon, or from `startScene` opened from the map as an icon tap
// would). Its "autoplay: ..." lines go to `out`.
struct AutoplayRun {
    explicit AutoplayRun(const std::string& startScene = {}) : player(out, startScene) {}

  private:
    // A new run: the class-wide values of earlier runs in this process are gone first.
    struct FreshRun {
        FreshRun() { game::ResetClassWideValues(); }
    } fresh_;

  public:
    // Plays at most `frames` frames; the autoplay's exit status (0 when the frames ran out first).
    int Play(long long frames) { return autoplay::PlayHeadless(driver, player, frames); }

    // The scene the scene changer shows ("" while none).
    static std::string CurrentScene() {
        SceneChanger* changer = SceneChanger::Instance();
        return changer && changer->CurrentScene() ? *changer->CurrentScene() : std::string();
    }
    // Plays until the scene `next` opens (or autoplay ends, or `seconds` of game time pass) and
    // returns the keys of the sounds heard playing while `scene` was open.
    std::set<std::string> PlayHearing(const std::string& scene, const std::string& next, double seconds) {
        std::set<std::string> heard;
        for (int f = 0; f < static_cast<int>(seconds * 60) && CurrentScene() != next && !player.Finished();
             ++f) {
            Play(1);
            if (CurrentScene() != scene) continue;
            const nlohmann::json sounds = game::DescribeSounds();
            for (auto it = sounds.begin(); it != sounds.end(); ++it)
                if (it.value().value("playing", false)) heard.insert(it.key());
        }
        return heard;
    }

    testutil::TempDir data{"autoplay"};
    headless::Driver driver{Options(data), game::InstallGame};
    std::ostringstream out;
    autoplay::AutoplayDriver player;

  private:
    static headless::Options Options(const testutil::TempDir& dir) {
        headless::Options o;
        o.dataDir = dir.String();
        o.assetDir = PLAYMAP_ASSET_DIR;
        return o;
    }
};
