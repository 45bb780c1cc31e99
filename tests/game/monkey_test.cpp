#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "backends/headless/driver.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "game/game.h"
#include "game/monkey/invariants.h"
#include "game/monkey/monkey.h"
#include "game/monkey/monkey_loop.h"
#include "game/parents/parents_menu_component.h"
#include "game/shared/touch/multi_touch_manager_component.h"
#include "tests/game/game_fixture.h"
#include "tests/game/overlay_fixture.h"
#include "tests/temp_dir.h"

namespace {

using minigames::shared::touch_manager::DraggableGameObject;
using minigames::shared::touch_manager::MultiTouchManagerComponent;

// Follows its finger; on release it goes back to its start, or (when `faulty`) stays where it was
// dropped, as an item with a broken return would.
class FollowingItem : public DraggableGameObject {
  public:
    bool faulty = false;
    engine::Vec3 start;
    void OnBeginDrag(engine::Vec3) override { start = Object().transform.Position(); }
    void OnDrag(engine::Vec3 p) override { Object().transform.SetPosition(p); }
    void OnEndDrag(engine::Vec3) override {
        if (!faulty) Object().transform.SetPosition(start);
    }
};

class MonkeyInvariantsTest : public GameFixture {
  protected:
    MonkeyInvariantsTest() {
        LoadTestScene([this] {
            manager = rt.CreateObject("Touch")->AddComponent<MultiTouchManagerComponent>();
            for (float x : {-4.0f, 4.0f})
                items.push_back(AddBoxItem<FollowingItem>(x < 0 ? "Good" : "Broken", x, "draggable"));
            items[1]->faulty = true;
        });
        manager->SetDraggableGameObjects({items[0], items[1]});
    }
    // One frame with these touches (world points), then the checks.
    std::vector<std::string> Frame(std::vector<std::pair<int, engine::Vec3>> at, engine::TouchPhase phase) {
        engine::InputFrame in;
        for (auto& [finger, world] : at) {
            engine::Vec3 s = camera->WorldToScreenPoint(world);
            in.touches.push_back({finger, {s.x, s.y}, {}, phase});
        }
        rt.Frame(1.0 / 60, in);
        return invariants.Check();
    }
    std::vector<std::string> Idle(double seconds) {
        std::vector<std::string> all;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            for (auto& b : Frame({}, engine::TouchPhase::Stationary)) all.push_back(b);
        return all;
    }
    void DragOffScreen(int finger, float fromX) {
        Frame({{finger, {fromX, 0, 0}}}, engine::TouchPhase::Began);
        Frame({{finger, {30, 0, 0}}}, engine::TouchPhase::Moved);
        Frame({{finger, {30, 0, 0}}}, engine::TouchPhase::Ended);
    }

    MultiTouchManagerComponent* manager = nullptr;
    std::vector<FollowingItem*> items;
    monkey::Invariants invariants;
};

bool Mentions(const std::vector<std::string>& breaks, const std::string& text) {
    for (const auto& b : breaks)
        if (b.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

// An item dropped off the screen that stays there is a break once every finger has been lifted for
// the settling time; one that goes back is not.
TEST_F(MonkeyInvariantsTest, AnItemLeftOffTheScreenIsABreak) {
    DragOffScreen(1, -4);
    EXPECT_TRUE(Idle(monkey::Invariants::kSettleSeconds + 0.5).empty());
    DragOffScreen(2, 4);
    std::vector<std::string> breaks = Idle(monkey::Invariants::kSettleSeconds - 0.5);
    EXPECT_TRUE(breaks.empty());
    breaks = Idle(1.0);
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_TRUE(Mentions(breaks, "Broken lies off the screen")) << breaks[0];
    // Dropped on the screen's edge, half cut off: a finger can still get it.
    const float edge = camera->ScreenToWorldPoint({1280, 360, 10}).x;
    items[1]->Object().transform.SetPosition({0, 0, 0});
    Frame({{4, {0, 0, 0}}}, engine::TouchPhase::Began);
    Frame({{4, {edge, 0, 0}}}, engine::TouchPhase::Moved);
    Frame({{4, {edge, 0, 0}}}, engine::TouchPhase::Ended);
    EXPECT_TRUE(Idle(monkey::Invariants::kSettleSeconds + 0.5).empty());
    // Once placed (no longer to be picked up), where it lies is the game's business.
    manager->SetDraggableGameObjects({items[0]});
    DragOffScreen(3, -4);
    EXPECT_TRUE(Idle(monkey::Invariants::kSettleSeconds + 0.5).empty());
}

// A manager that still pairs a finger with an item when no finger touches the screen is a break.
TEST_F(MonkeyInvariantsTest, AnItemHeldWithNoFingerDownIsABreak) {
    engine::Vec3 s = camera->WorldToScreenPoint({-4, 0, 0});
    manager->HandleTouch(7, s, engine::TouchPhase::Began);  // a begin whose end never comes
    std::vector<std::string> breaks = Idle(0.1);
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_TRUE(Mentions(breaks, "finger 7 still holds")) << breaks[0];
}

class MonkeyParentsTest : public OverlayFixture {};

// The parents menu, a link and a solved lock are breaks; the menu is closed again so a soak goes on.
TEST_F(MonkeyParentsTest, ParentsMenuLinksAndASolvedLockAreBreaks) {
    monkey::Invariants invariants;
    EXPECT_TRUE(invariants.Check().empty());
    engine::Platform::Get().links->OpenUrl("https://example.org/");
    EXPECT_TRUE(Mentions(invariants.Check(), "a link opened: https://example.org/"));
    ui->ShowChildLock([] {});
    Frames(1);
    Answer(true);
    std::vector<std::string> breaks = invariants.Check();
    EXPECT_TRUE(Mentions(breaks, "the child lock was solved"));
    EXPECT_EQ(invariants.LockAnswers(), 1);
    ui->ShowDearParentsMenu(true);
    EXPECT_TRUE(Mentions(invariants.Check(), "the parents menu opened"));
    EXPECT_FALSE(ui->GetParentsMenuComponent()->Object().ActiveSelf());
}

// A short soak of one minigame through the real start-up: no break, autoplay completes the
// minigame afterwards, and the same seed gives the same run.
TEST(MonkeySoak, AShortSoakPassesAndIsRepeatable) {
    std::string outputs[2];
    for (std::string& text : outputs) {
        testutil::TempDir data("monkey");
        headless::Options o;
        o.dataDir = data.String();
        o.assetDir = PLAYMAP_ASSET_DIR;
        o.seed = 7;
        headless::Driver driver(o, game::InstallGame);
        monkey::MonkeyOptions mo;
        mo.events = 150;
        mo.seed = 7;
        mo.startScene = "Minigame11";
        std::ostringstream out;
        monkey::Monkey player(out, mo);
        EXPECT_EQ(monkey::RunMonkey(driver, player), 0) << out.str();
        text = out.str();
    }
    EXPECT_NE(outputs[0].find("monkey: 150 events, seed 7"), std::string::npos) << outputs[0];
    EXPECT_TRUE(std::regex_search(
        outputs[0], std::regex("monkey: autoplay (completed Minigame\\d\\d|left Menu) after the run")))
        << outputs[0];
    EXPECT_NE(outputs[0].find("monkey: 0 invariant breaks"), std::string::npos) << outputs[0];
    EXPECT_EQ(outputs[0], outputs[1]);
}
