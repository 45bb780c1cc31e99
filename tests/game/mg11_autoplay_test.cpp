#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "backends/headless/driver.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/game.h"
#include "game/screens/scene_changer.h"

// The swap puzzle played to the end by injected touches only, through the real start-up; its
// winning screen opens the next minigame in map order (the aeroplanes).
TEST(SwapPuzzleAutoplay, SolvesThreePicturesAndOpensTheNextMinigame) {
    headless::Options o;
    o.dataDir = (std::filesystem::temp_directory_path() / "playmap_autoplay_mg11").string();
    o.assetDir = PLAYMAP_ASSET_DIR;
    headless::Driver driver(o, game::InstallGame);
    std::ostringstream out;
    autoplay::AutoplayDriver player(out, "Minigame11");
    // Played in one-second steps until the winning screen has opened the next minigame.
    auto nextOpened = [&] {
        SceneChanger* changer = SceneChanger::Instance();
        return !player.Completed().empty() && changer && changer->CurrentScene() &&
               *changer->CurrentScene() != "Minigame11";
    };
    for (int s = 0; s < 300 && !player.Finished() && !nextOpened(); ++s)
        autoplay::PlayHeadless(driver, player, 60);
    ASSERT_FALSE(player.Completed().empty()) << out.str();
    EXPECT_EQ(player.Completed().front(), "Minigame11") << out.str();
    ASSERT_NE(SceneChanger::Instance(), nullptr);
    EXPECT_EQ(*SceneChanger::Instance()->CurrentScene(), "Minigame13");
}
