#include <gtest/gtest.h>

#include <sstream>

#include "backends/headless/driver.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/game.h"
#include "game/screens/scene_changer.h"
#include "tests/temp_dir.h"

// The cupcakes through the real start-up, played by injected touches only; the winning screen
// then opens the pairs, next in map order.
TEST(CupcakesAutoplay, ServesFiveCustomersAndFollowsTheChain) {
    testutil::TempDir data("autoplay_mg08");
    headless::Options o;
    o.dataDir = data.String();
    o.assetDir = PLAYMAP_ASSET_DIR;
    headless::Driver driver(o, game::InstallGame);
    std::ostringstream out;
    autoplay::AutoplayDriver player(out, "Minigame08");
    player.StopAfter(2);
    int status = autoplay::PlayHeadless(driver, player, 60LL * 300);
    EXPECT_EQ(status, 0) << out.str();
    // The pairs follow on the map and are played too.
    EXPECT_EQ(player.Completed(), (std::vector<std::string>{"Minigame08", "Minigame09"})) << out.str();
}
