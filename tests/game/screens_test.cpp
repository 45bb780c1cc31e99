/*
 * Exercises scene changes and the loading panel that hides them, on simulated frames and seconds.
 * The fixture registers three scenes, each making one object, and loads "Keep" before reading the
 * changer and panel instances that the tests drive. Each test then steps time in small slices and
 * checks which scenes are loaded and whether the panel shows.
 */
#include <gtest/gtest.h>

#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "tests/game/scene_changer_fixture.h"

namespace {

class ScreensTest : public SceneChangerFixture {
  protected:
    ScreensTest() {
        RegisterKeptManagers();
        for (const char* name : {"A", "B", "C"})
            rt.RegisterScene(name,
                             [this, name](engine::Scene&) { rt.CreateObject(std::string("In") + name); });
        rt.LoadSceneNow("Keep");
        Frames(1);
        changer = SceneChanger::Instance();
        panel = UiManager::Instance()->loadingPanel.Get();
    }
    bool Loaded(const char* scene) const { return rt.FindScene(scene) != nullptr; }
    SceneChanger* changer = nullptr;
    LoadingPanelController* panel = nullptr;
};

}  // namespace

TEST_F(ScreensTest, OneChangeAtATimeBehindTheCover) {
    changer->GoToScene("A");
    changer->GoToScene("B");  // same frame: dropped
    EXPECT_EQ(*changer->CurrentScene(), "A");
    EXPECT_TRUE(panel->Object().ActiveSelf());
    EXPECT_FALSE(Loaded("A"));  // covering first
    Seconds(0.6);
    EXPECT_TRUE(Loaded("A"));
    EXPECT_FALSE(Loaded("B"));
    EXPECT_FALSE(changer->SceneLoadingActive());
    EXPECT_TRUE(panel->Object().ActiveSelf());  // uncovering
    Seconds(0.5);
    EXPECT_FALSE(panel->Object().ActiveSelf());
    changer->GoToScene("C");
    // Covering and loading fit in the 0.6 s above and uncovering in the next 0.5 s, so 1.2 s spans
    // a whole change.
    Seconds(1.2);
    EXPECT_TRUE(Loaded("C"));
    EXPECT_FALSE(Loaded("A"));
    EXPECT_TRUE(Loaded("DontDestroy"));
}

TEST_F(ScreensTest, UncoverWaitsForTheEndOfShowAndShowCallbacksRunInOrder) {
    std::vector<std::string> calls;
    panel->ShowLoading(true, [&] { calls.push_back("a"); });
    Seconds(0.2);
    // The show takes between 0.3 and 0.45 s. Restarted at 0.2 s, it is unfinished at 0.5 s, when
    // the first run would already have ended, and done at 0.65 s. The earlier callback survives
    // the restart.
    panel->ShowLoading(true, [&] { calls.push_back("b"); });  // restarts "show"
    panel->ShowLoading(false, [&] { calls.push_back("hidden"); });
    Seconds(0.3);
    EXPECT_TRUE(calls.empty()) << "show restarted, so its end is not yet reached";
    Seconds(0.15);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(panel->Object().ActiveSelf());
    Seconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "hidden"}));
    EXPECT_FALSE(panel->Object().ActiveSelf());
}

TEST_F(ScreensTest, UnknownSceneIsLoggedUncoveredAndLeavesTheChangerIdle) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view t) {
        if (level == engine::LogLevel::Error) errors.emplace_back(t);
    });
    changer->GoToScene("Nowhere");
    Seconds(1.2);
    // The sink holds a reference to the local vector, so it is removed before the ASSERT below,
    // which can return early.
    engine::Log::SetSink(nullptr);
    EXPECT_FALSE(changer->SceneLoadingActive());
    EXPECT_FALSE(panel->Object().ActiveSelf());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Nowhere"), std::string::npos);
    changer->GoToScene("A");
    Seconds(1.2);
    EXPECT_TRUE(Loaded("A"));
}
