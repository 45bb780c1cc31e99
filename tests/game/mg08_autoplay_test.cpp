#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "backends/headless/driver.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/game.h"
#include "game/screens/scene_changer.h"

// The cupcakes through the real start-up, played by injected touches only; the winning screen
// then opens the pairs, next in map order.
TEST(CupcakesAutoplay, ServesFiveCustomersAndFollowsTheChain) {
    headless::Options o;
    o.dataDir = (std::filesystem::temp_directory_path() / "playmap_autoplay_Minigame08").string();
    o.assetDir = PLAYMAP_ASSET_DIR;
    headless::Driver driver(o, game::InstallGame);
    std::ostringstream out;
    autoplay::AutoplayDriver player(out, "Minigame08");
    player.StopAfter(2);
    int status = autoplay::PlayHeadless(driver, player, 60LL * 300);
    EXPECT_TRUE(status == 3 || status == 0) << out.str();
    ASSERT_FALSE(player.Completed().empty()) << out.str();
    EXPECT_EQ(player.Completed().front(), "Minigame08") << out.str();
    // The pairs follow on the map: played too when they have a strategy, else autoplay stops there.
    bool nextPlayed = player.Completed().size() > 1 && player.Completed()[1] == "Minigame09";
    EXPECT_TRUE(nextPlayed || out.str().find("autoplay: no strategy for Minigame09") != std::string::npos)
        << out.str();
}
