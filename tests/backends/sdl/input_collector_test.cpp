#include "backends/sdl/input_collector.h"

#include <gtest/gtest.h>

#include <vector>

namespace sdlapp {
namespace {

constexpr SDL_TouchID kScreen = 7;  // the fake touch screen of these tests
constexpr SDL_TouchID kTouchPad = 8;

bool FakeTouchScreen(SDL_TouchID id) {
    return id == kScreen;
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A 640 x 360 point window drawn at 1280 x 720 pixels (a high-DPI screen), without touch screen.
class InputCollectorTest : public ::testing::Test {
  protected:
    InputCollectorTest() : input(&FakeTouchScreen) { input.SetSizes(640, 360, 1280, 720); }
    engine::InputFrame Frame(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) input.Handle(e);
        engine::InputFrame f;
        input.EndFrame(f);
        return f;
    }
    InputCollector input;
};

}  // namespace

// Window points, y down, become drawable pixels, y up: (100, 50) is (200, 720 - 100).
TEST_F(InputCollectorTest, TheLeftButtonIsFingerZeroInPixelsWithTheOriginBottomLeft) {
    ASSERT_TRUE(input.MouseActsAsFinger());
    engine::InputFrame down = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50)});
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].fingerId, 0);
    EXPECT_EQ(down.touches[0].phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(down.touches[0].position.x, 200.0f);
    EXPECT_FLOAT_EQ(down.touches[0].position.y, 620.0f);
    EXPECT_TRUE(down.mouseDown && down.mouseHeld);
    EXPECT_FLOAT_EQ(down.mousePosition.y, 620.0f);

    engine::InputFrame held = Frame({});
    ASSERT_EQ(held.touches.size(), 1u);
    EXPECT_EQ(held.touches[0].phase, engine::TouchPhase::Stationary);

    engine::InputFrame moved = Frame({MouseMotion(300, 350)});
    ASSERT_EQ(moved.touches.size(), 1u);
    EXPECT_EQ(moved.touches[0].phase, engine::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(moved.touches[0].position.x, 600.0f);
    EXPECT_FLOAT_EQ(moved.touches[0].position.y, 20.0f);

    engine::InputFrame up = Frame({MouseButton(SDL_MOUSEBUTTONUP, 300, 350)});
    ASSERT_EQ(up.touches.size(), 1u);
    EXPECT_EQ(up.touches[0].phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(up.mouseUp && up.mouseHeld);  // held through the frame of its release
    EXPECT_TRUE(Frame({}).touches.empty());
    // Other buttons are neither the mouse of the game nor a finger.
    engine::InputFrame right = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(right.touches.empty());
    EXPECT_FALSE(right.mouseDown);
}

// Fingers of a touch screen come in normalised coordinates (y down); a touch pad's are not the
// screen's and are dropped.
TEST_F(InputCollectorTest, TouchScreenFingersAreFlippedAndATouchPadIsIgnored) {
    engine::InputFrame pad = Frame({Finger(SDL_FINGERDOWN, kTouchPad, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(pad.touches.empty());
    EXPECT_TRUE(input.MouseActsAsFinger());

    engine::InputFrame f = Frame({Finger(SDL_FINGERDOWN, kScreen, 41, 0.25f, 0.1f)});
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].fingerId, 0);
    EXPECT_FLOAT_EQ(f.touches[0].position.x, 320.0f);
    EXPECT_FLOAT_EQ(f.touches[0].position.y, 648.0f);
}

// A touch screen that shows up while the mouse stands in for a finger: the mouse's press is
// canceled at once (not ended, so nothing is dropped where it happened to be), the real finger
// takes over, and from then on the mouse is only the mouse.
TEST_F(InputCollectorTest, ATouchScreenAppearingEndsTheMouseFingerAndTakesOver) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100)});
    engine::InputFrame f = Frame({Finger(SDL_FINGERDOWN, kScreen, 5, 0.5f, 0.5f)});
    EXPECT_FALSE(input.MouseActsAsFinger());
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].fingerId, 0);
    EXPECT_EQ(f.touches[0].phase, engine::TouchPhase::Canceled);
    EXPECT_EQ(f.touches[1].fingerId, 1);
    EXPECT_EQ(f.touches[1].phase, engine::TouchPhase::Began);
    Frame({Finger(SDL_FINGERUP, kScreen, 5, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONUP, 100, 100)});

    engine::InputFrame click = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 20, 20)});
    EXPECT_TRUE(click.touches.empty());
    EXPECT_TRUE(click.mouseDown);
}

// While another window has the input, presses cannot be followed: they end when the focus goes.
TEST_F(InputCollectorTest, LosingTheFocusCancelsTheFingersAndReleasesTheButton) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100)});
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine::InputFrame f = Frame({lost});
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, engine::TouchPhase::Canceled);
    EXPECT_TRUE(f.mouseUp);
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_TRUE(Frame({gained}).focusRegained);
}

}  // namespace sdlapp
