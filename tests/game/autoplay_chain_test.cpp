#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/app/minigame_type.h"
#include "game/game.h"
#include "tests/game/autoplay_run.h"

namespace {

// The "autoplay: ..." lines of the output, in order.
std::vector<std::string> AutoplayLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("autoplay: ", 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace

// The whole game as a child would play it, with nothing skipped: the real start-up, the start
// balloon popped on the map, the icon of the first map position, then every minigame played to its
// winning screen, which opens the next in map order, until the chain is back at the first. Each
// minigame must report its completion in map order and the run must end with status 0: a lost
// strategy (status 3), a minigame that cannot be finished (status 4) or a changed order fails here.
TEST(AutoplayChain, PlaysAllFifteenMinigamesInMapOrderFromTheStartBalloonBackToTheFirst) {
    AutoplayRun run;
    const int status = run.Play(60LL * 60 * 30);
    const std::string log = run.out.str();
    ASSERT_TRUE(run.player.Finished()) << "the chain did not come round within 30 minutes of game time\n"
                                       << log;
    EXPECT_EQ(status, 0) << log;

    std::vector<std::string> expected;
    for (MinigameType type : MapIconsArrangement::IconsOrder()) expected.push_back(SceneNameOf(type));
    ASSERT_EQ(expected.size(), 15u);
    EXPECT_EQ(run.player.Completed(), expected) << log;

    const std::vector<std::string> lines = AutoplayLines(log);
    ASSERT_EQ(lines.size(), expected.size() + 1) << log;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].rfind("autoplay: " + expected[i] + " completed in ", 0), 0u) << lines[i];
    EXPECT_EQ(lines.back(),
              "autoplay: the chain is back at " + expected.front() + "; every minigame on it is completed");
}
