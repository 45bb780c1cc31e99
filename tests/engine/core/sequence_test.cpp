/*
 * Coroutines started on a component record the frame number whenever they run on, and the tests
 * count those marks after a known number of frames of 1/60 s. A sequence runs inside StartSequence
 * up to its first wait; after that the runtime's frames resume it, until it finishes, is stopped,
 * or loses its host by deactivation or destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"

using namespace engine;

namespace {

class Host : public Component {
  public:
    std::vector<std::uint64_t> marks;
    // Leaves one mark before each wait and one after the last, so a full run makes times + 1
    // marks.
    Sequence Waits(double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            marks.push_back(Runtime::Current().FrameCount());
            co_await Seconds(seconds);
        }
        marks.push_back(Runtime::Current().FrameCount());
    }
    // The sequence keeps the pointer between frames, so the flag must outlive it.
    Sequence WaitsFor(bool* flag) {
        co_await Until([flag] { return *flag; });
        marks.push_back(Runtime::Current().FrameCount());
    }
};

struct SequenceTest : ::testing::Test {
    SequenceTest() {
        rt.RegisterScene("S", [](Scene&) {});
        rt.LoadSceneNow("S");
        obj = rt.CreateObject("H");
        host = obj->AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0 / 60, InputFrame{});
    }
    Runtime rt;
    SceneObject* obj;
    Host* host;
};

}  // namespace

TEST_F(SequenceTest, RunsToFirstWaitAtOnceAndResumesWhenTimeIsReached) {
    host->StartSequence(host->Waits(0.5, 1));
    ASSERT_EQ(host->marks.size(), 1u);  // ran synchronously to its first wait
    Frames(29);
    EXPECT_EQ(host->marks.size(), 1u);
    Frames(1);  // 30 frames of 1/60 s reach 0.5 s
    ASSERT_EQ(host->marks.size(), 2u);
    EXPECT_EQ(host->marks[1], 30u);
}

TEST_F(SequenceTest, ZeroSecondsStillWaitsOneFrame) {
    host->StartSequence(host->Waits(0.0, 2));
    EXPECT_EQ(host->marks.size(), 1u);
    Frames(1);
    EXPECT_EQ(host->marks.size(), 2u);
    Frames(1);
    EXPECT_EQ(host->marks.size(), 3u);
}

TEST_F(SequenceTest, StopByHandleIsImmediateAndDeactivationEndsForGood) {
    SequenceHandle h = host->StartSequence(host->Waits(0.1, 3));
    host->StopSequence(h);
    // Three waits of 0.1 s need about 18 frames, so 30 would have shown a sequence that was still
    // running.
    Frames(30);
    EXPECT_EQ(host->marks.size(), 1u);

    host->StartSequence(host->Waits(0.1, 3));
    obj->SetActive(false);
    obj->SetActive(true);
    Frames(30);
    // Two marks in all: the immediate first one of the stopped sequence and that of this one.
    EXPECT_EQ(host->marks.size(), 2u) << "a deactivated host's sequence must not resume";
    EXPECT_EQ(rt.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, UntilPollsFromTheNextFrameAndDiesWithItsHost) {
    bool flag = true;
    host->StartSequence(host->WaitsFor(&flag));
    // The flag is already true, yet the condition is not tested until a frame runs.
    EXPECT_TRUE(host->marks.empty());
    Frames(1);
    EXPECT_EQ(host->marks.size(), 1u);

    bool never = false;
    host->StartSequence(host->WaitsFor(&never));
    rt.Destroy(obj);
    Frames(2);
    EXPECT_EQ(rt.Sequences().RunningCount(), 0u);
}
