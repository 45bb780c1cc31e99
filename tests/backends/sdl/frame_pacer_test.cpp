#include "backends/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace sdlapp {
namespace {

// A clock of microseconds that moves only when told to, or when the pacer sleeps.
struct FakeClock {
    static inline Uint64 now = 0;
    static inline std::vector<Uint32> sleeps;
    static Uint64 Counter() { return now; }
    static Uint64 Frequency() { return 1'000'000; }
    static void Delay(Uint32 ms) {
        sleeps.push_back(ms);
        now += Uint64{ms} * 1000;
    }
    static PacerClock Clock() { return {&Counter, &Frequency, &Delay}; }
    static void Reset() {
        now = 5'000'000;
        sleeps.clear();
    }
};

class FramePacerTest : public ::testing::Test {
  protected:
    FramePacerTest() { FakeClock::Reset(); }
    static void Pass(double seconds) { FakeClock::now += static_cast<Uint64>(seconds * 1e6); }
};

}  // namespace

// A frame's step is the time since the previous frame began; a stall (a dragged window, a
// debugger) counts as 0.1 s, so the game never jumps far ahead in one frame.
TEST_F(FramePacerTest, StepsAreMeasuredAndAStallIsClampedToATenthOfASecond) {
    FramePacer pacer(true, FakeClock::Clock());
    Pass(0.016);
    EXPECT_NEAR(pacer.BeginFrame(), 0.016, 1e-9);
    Pass(2.5);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), FramePacer::kMaxStep);
    Pass(0.02);
    EXPECT_NEAR(pacer.BeginFrame(), 0.02, 1e-9) << "the frame after the stall is measured again";
}

// Without vsync the pacer sleeps to a running deadline of the target rate, so short frames add up
// to the rate; a frame that ran late starts the count again instead of sleeping (never negative).
TEST_F(FramePacerTest, WithoutVsyncItSleepsToTheTargetRateAndNeverCatchesUpByRushing) {
    FramePacer pacer(false, FakeClock::Clock());
    pacer.BeginFrame();
    Pass(0.004);  // a 4 ms frame at 50 fps: 16 ms of sleep to its 20 ms deadline
    pacer.EndFrame(50, false);
    ASSERT_EQ(FakeClock::sleeps.size(), 1u);
    EXPECT_EQ(FakeClock::sleeps[0], 16u);
    EXPECT_NEAR(pacer.BeginFrame(), 0.020, 1e-9);
    Pass(0.2);  // far beyond its deadline: no sleep
    pacer.EndFrame(50, false);
    EXPECT_EQ(FakeClock::sleeps.size(), 1u);
    pacer.BeginFrame();
    Pass(0.005);
    pacer.EndFrame(50, false);
    ASSERT_EQ(FakeClock::sleeps.size(), 2u);
    EXPECT_EQ(FakeClock::sleeps[1], 15u);
}

// A present that returns at once frame after frame means vsync does not wait for a screen (a
// virtual display): after 30 such frames the pacer sleeps itself. A hidden window always sleeps.
TEST_F(FramePacerTest, VsyncThatDoesNotPaceIsNoticedAndAHiddenWindowSleeps) {
    FramePacer pacer(true, FakeClock::Clock());
    pacer.BeginFrame();
    pacer.EndFrame(60, true);
    EXPECT_EQ(FakeClock::sleeps.size(), 1u) << "hidden: paced even with vsync";
    for (int i = 0; i < 40 && pacer.VsyncPaces(); ++i) {
        pacer.BeginFrame();
        Pass(0.001);
        pacer.EndFrame(60, false);
    }
    EXPECT_FALSE(pacer.VsyncPaces());
}

}  // namespace sdlapp
