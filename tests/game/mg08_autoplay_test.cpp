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
    EXPECT_EQ(autoplay::PlayHeadless(driver, player, 60LL * 300), 3) << out.str();
    ASSERT_EQ(player.Completed(), std::vector<std::string>{"Minigame08"}) << out.str();
    EXPECT_NE(out.str().find("autoplay: no strategy for Minigame09"), std::string::npos) << out.str();
    ASSERT_NE(SceneChanger::Instance(), nullptr);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Minigame09");
}
