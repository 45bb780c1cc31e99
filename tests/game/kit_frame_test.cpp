#include <gtest/gtest.h>

#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/audio/audio_manager.h"
#include "game/shared/frame/camera_rule.h"
#include "game/shared/frame/hint_hand.h"
#include "game/shared/frame/pop_in.h"
#include "game/shared/frame/single_touch_item_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace minigames::shared::frame;

class Owner : public engine::Component {};

class TestItem : public SingleTouchItemController<TestItem> {
  public:
    int picked = 0;
    int released = 0;

  protected:
    void OnPickedUp() override { ++picked; }
    void OnReleased() override { ++released; }
};

class FrameTest : public GameFixture {
  protected:
    FrameTest() {
        LoadTestScene([this] {
            owner = rt.CreateObject("Manager")->AddComponent<Owner>();
            hand = rt.CreateObject("Hand", &owner->Object());
            hand->SetActive(false);
            item = AddBoxItem<TestItem>("Item", 3);
        });
        Frames(1);
    }
    engine::Vec2 Screen(float x, float y) {
        engine::Vec3 s = camera->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    void Touches(std::vector<engine::Touch> touches) {
        engine::InputFrame f;
        f.touches = std::move(touches);
        rt.Frame(1.0 / 60, f);
    }
    Owner* owner = nullptr;
    engine::SceneObject* hand = nullptr;
    TestItem* item = nullptr;
};

}  // namespace

TEST_F(FrameTest, CameraRuleWidensSquarishScreensOnly) {
    struct Case {
        int w, h;
        CameraRule rule;
        float size, y;
    };
    for (Case c : {Case{1024, 768, {1, false, 0.2f}, 7, 0.2f}, Case{1280, 720, {1, false, 0.2f}, 6, 0},
                   Case{1280, 800, {1, false, 0.2f}, 6, 0}, Case{1024, 768, {8, true, 1}, 8, 1}}) {
        rt.SetScreenSize(c.w, c.h);
        camera->orthographicSize = 6;
        camera->GetTransform().SetPosition({0, 0, -10});
        AdjustCameraSize(camera, c.rule);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, c.y);
        EXPECT_FLOAT_EQ(camera->GetTransform().Position().z, -10);
    }
    EXPECT_FALSE(AdjustCameraSize(nullptr, {}));
}

// After StartHint(true) the hand first shows 3 s later; a cycle shows it 2.8 s, hides it 0.5 s,
// shows it 3 s and then waits 8 s; picking up hides it at once.
TEST_F(FrameTest, HintCycleTiming) {
    HintHand hint;
    int chosen = 0;
    hint.Bind(owner, hand, HintVariant::RestartWithFlag, 0.9f, [&]() -> std::optional<HintMove> {
        ++chosen;
        return HintMove{{1, 1, 0}, {4, -2, 0}};
    });
    hint.StartHint(true);
    // Record the frames at which the hand's visibility flips.
    std::vector<double> flips;
    bool shown = false;
    const double t0 = rt.Time();
    for (int f = 0; f < 60 * 30; ++f) {
        Frames(1);
        if (hand->ActiveSelf() != shown) {
            shown = hand->ActiveSelf();
            flips.push_back(rt.Time() - t0);
        }
    }
    ASSERT_GE(flips.size(), 6u);
    const double expected[] = {3.0, 5.8, 6.3, 9.3, 17.3, 20.1};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(flips[static_cast<size_t>(i)], expected[i], 2.5 / 60) << i;
    EXPECT_EQ(chosen, 2);
    EXPECT_FLOAT_EQ(hint.hintWaitTime, 8.0f);
    // The glide ends on the goal.
    hint.StartHint(true);
    Seconds(8.0 + 0.3 + 1.0);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_NEAR(hand->transform.Position().x, 4.0f, 1e-4);
    hint.StartHint(false);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(hint.Running());
}

TEST_F(FrameTest, HintWithNothingToShowEndsQuietlyAndVariantsTreatRepeatsDifferently) {
    HintHand hint;
    hint.Bind(owner, hand, HintVariant::RestartWithFlag, 0.9f, [] { return std::optional<HintMove>{}; });
    hint.StartHint(true);
    Seconds(20);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(hint.Running());
    EXPECT_FLOAT_EQ(hint.hintWaitTime, 3.0f);

    // Idempotent: a second true does not restart the idle wait; restart variants do.
    struct Case {
        HintVariant variant;
        bool shownAt3s;
    };
    for (Case c : {Case{HintVariant::Idempotent, true}, Case{HintVariant::Restart, false}}) {
        HintHand h;
        h.Bind(owner, hand, c.variant, 0.9f, [] { return HintMove{{0, 0, 0}, {1, 1, 0}}; });
        h.StartHint(true);
        Seconds(2);
        h.StartHint(true);
        Seconds(1.1);
        EXPECT_EQ(hand->ActiveSelf(), c.shownAt3s);
        h.StartHint(false);
        EXPECT_FALSE(hand->ActiveSelf());
    }
}

TEST_F(FrameTest, SingleTouchPicksUpOnMoveOnlyAndIgnoresASecondFinger) {
    using P = engine::TouchPhase;
    // Press on the item and lift without moving: nothing.
    Touches({{0, Screen(3, 0), {}, P::Began}});
    Touches({{0, Screen(3, 0), {}, P::Ended}});
    EXPECT_EQ(item->picked, 0);
    // A second finger moving over it is not the first touch.
    Touches({{0, Screen(-5, 0), {}, P::Began}, {1, Screen(3, 0), {}, P::Began}});
    Touches({{0, Screen(-5, 0), {}, P::Stationary}, {1, Screen(3.2f, 0), {}, P::Moved}});
    EXPECT_EQ(item->picked, 0);
    Touches({{0, Screen(-5, 0), {}, P::Ended}, {1, Screen(3.2f, 0), {}, P::Ended}});
    // Down beside it, slide onto it: picked up on the move, follows with its grab offset.
    Touches({{0, Screen(0, 0), {}, P::Began}});
    Touches({{0, Screen(3.5f, 0), {}, P::Moved}});
    EXPECT_EQ(item->picked, 1);
    EXPECT_EQ(TestItem::FocusItem(), &item->Object());
    Touches({{0, Screen(5.5f, 1), {}, P::Moved}});
    EXPECT_NEAR(item->GetTransform().Position().x, 5.0f, 1e-3);
    EXPECT_NEAR(item->GetTransform().Position().y, 1.0f, 1e-3);
    Touches({{0, Screen(5.5f, 1), {}, P::Ended}});
    EXPECT_EQ(item->released, 1);
    EXPECT_FALSE(item->Enabled());
    EXPECT_EQ(TestItem::FocusItem(), nullptr);
    // A canceled touch releases like a lift, so the class is free to drag again.
    item->SetEnabled(true);
    Touches({{0, Screen(5, 1), {}, P::Began}});
    Touches({{0, Screen(5.2f, 1), {}, P::Moved}});
    EXPECT_EQ(item->picked, 2);
    Touches({{0, Screen(5.2f, 1), {}, P::Canceled}});
    EXPECT_EQ(item->released, 2);
    EXPECT_EQ(TestItem::FocusItem(), nullptr);
}

namespace {

// The sink out of view of one item: its whoosh is the sink's own start action, or a timer on a host
// object; the item's tweens are killed (as a swell does) before the delay has passed, or not.
struct SinkCase {
    bool hosted;
    bool killed;
    int whooshes;
    float endY;
};

class SinkOutTest : public GameFixture, public ::testing::WithParamInterface<SinkCase> {};

}  // namespace

TEST_P(SinkOutTest, SinksAfterTheDelayWithItsWhooshWhereTheLookSays) {
    const SinkCase c = GetParam();
    FakeClips({"whoosh2"});
    engine::SceneObject* host = nullptr;
    engine::SceneObject* item = nullptr;
    LoadTestScene([&] {
        rt.CreateObject("Audio")->AddComponent<AudioManager>();
        host = rt.CreateObject("Host");
        item = rt.CreateObject("Item");
        item->transform.SetPosition({1, 2, 0});
    });
    int whooshes = 0;
    engine::Log::SetDebugEnabled(true);
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
        if (line == "Play sound: whooshOut") ++whooshes;
    });
    SinkOut(item, {.distance = 3,
                   .time = 0.5f,
                   .delay = 0.2f,
                   .sound = "whooshOut",
                   .soundHost = c.hosted ? host : nullptr});
    Seconds(0.1);
    EXPECT_EQ(whooshes, 0);
    EXPECT_FLOAT_EQ(item->transform.Position().y, 2.0f);
    if (c.killed) engine::Tween::Kill(item);
    Seconds(0.2);
    EXPECT_EQ(whooshes, c.whooshes);
    Seconds(0.6);
    engine::Log::SetSink(nullptr);
    engine::Log::SetDebugEnabled(false);
    EXPECT_EQ(whooshes, c.whooshes);
    EXPECT_FLOAT_EQ(item->transform.Position().y, c.endY);
}

INSTANTIATE_TEST_SUITE_P(Looks, SinkOutTest,
                         ::testing::Values(SinkCase{false, false, 1, -1.0f}, SinkCase{false, true, 0, 2.0f},
                                           SinkCase{true, false, 1, -1.0f}, SinkCase{true, true, 1, 2.0f}));
