#pragma once

#include <sstream>
#include <string>

#include "backends/headless/driver.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/game.h"
#include "tests/temp_dir.h"

// The whole game through its real start-up on the headless driver, in a fresh data folder, played
// by the autoplay (from the start balloon, or from `startScene` opened from the map as an icon tap
// would). Its "autoplay: ..." lines go to `out`.
struct AutoplayRun {
    explicit AutoplayRun(const std::string& startScene = {}) : player(out, startScene) {}

    // Plays at most `frames` frames; the autoplay's exit status (0 when the frames ran out first).
    int Play(long long frames) { return autoplay::PlayHeadless(driver, player, frames); }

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
