#include <gtest/gtest.h>

#include "game/app/minigame_type.h"
#include "game/minigames/placeholder/placeholder_minigames.h"
#include "tests/game/game_fixture.h"

namespace {
class PlaceholderMinigamesTest : public GameFixture {};
}  // namespace

TEST_F(PlaceholderMinigamesTest, FillOnlyTheMinigameScenesNothingElseRegistered) {
    // Has to come before the placeholders are registered, so that this name is already taken;
    // Minigame04 stays free for comparison.
    rt.RegisterScene("Minigame03", [this](engine::Scene&) { rt.CreateObject("RealSnails"); });
    RegisterPlaceholderMinigames(rt);
    for (int v = 0; v < kMinigameCount; ++v)
        EXPECT_TRUE(rt.IsSceneRegistered(SceneNameOf(static_cast<MinigameType>(v)))) << v;
    ASSERT_TRUE(rt.LoadSceneNow("Minigame03"));
    EXPECT_NE(rt.Find("Minigame03/RealSnails"), nullptr);
    EXPECT_EQ(rt.Find("Minigame03/ComingSoon"), nullptr);
    ASSERT_TRUE(rt.LoadSceneNow("Minigame04"));
    Frames(2);
    EXPECT_NE(rt.Find("Minigame04/ComingSoon"), nullptr);
    EXPECT_NE(rt.Find("Minigame04/Main Camera"), nullptr);
}
