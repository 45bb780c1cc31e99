#include <gtest/gtest.h>

#include <sstream>

#include "backends/headless/driver.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/game.h"
#include "game/screens/scene_changer.h"
#include "tests/temp_dir.h"

// The swap puzzle played to the end by injected touches only, through the real start-up; its
// winning screen opens the next minigame in map order (the aeroplanes).
TEST(SwapPuzzleAutoplay, SolvesThreePicturesAndOpensTheNextMinigame) {
    testutil::TempDir data("autoplay_mg11");
    headless::Options o;
    o.dataDir = data.String();
    o.assetDir = PLAYMAP_ASSET_DIR;
    headless::Driver driver(o, game::InstallGame);
    std::ostringstream out;
    autoplay::AutoplayDriver player(out, "Minigame11");
    player.StopAfter(1);
    int status = autoplay::PlayHeadless(driver, player, 60LL * 300);
    EXPECT_EQ(status, 0) << out.str();
    ASSERT_EQ(player.Completed(), std::vector<std::string>{"Minigame11"}) << out.str();
    // The aeroplanes follow on the map.
    ASSERT_NE(SceneChanger::Instance(), nullptr);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Minigame13");
}
