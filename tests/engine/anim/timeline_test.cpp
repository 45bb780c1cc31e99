/*
 * Drives a Timeline through a small scene at a fixed 60 frames per second and reads back what it
 * did to one object. Each test builds a TimelineScene, whose constructor loads a scene with a
 * director carrying the Timeline and a child, Bee. Frames advances the runtime, after which the
 * tests compare the timeline's time, Bee's x and active flag, and the signal names gathered in
 * fired. That list is never cleared, so later counts include earlier plays.
 */
#include "engine/anim/timeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// One second: "Move" slides Bee from x 0 to 10, "Show" activates Bee during [0.25, 0.75),
// "Signals" fires "Start" at 0 and "Mid" at 0.5.
std::shared_ptr<TimelineAsset> BeeTimeline() {
    auto a = std::make_shared<TimelineAsset>();
    a->duration = 1.0f;
    a->AddPropertyTrack("Move", {{"Bee", "position.x", KeyCurve::Linear({{0.0f, 0.0f}, {1.0f, 10.0f}})}});
    a->AddActivationTrack("Show", "Bee", {{0.25f, 0.75f}});
    // Mid is listed before Start although it comes later, so the track has to cope with signals
    // that are not sorted by time.
    a->AddSignalTrack("Signals", {{0.5f, "Mid"}, {0.0f, "Start"}});
    return a;
}

struct TimelineScene {
    Runtime rt;
    Timeline* timeline = nullptr;
    SceneObject* director = nullptr;
    SceneObject* bee = nullptr;
    std::vector<std::string> fired;

    // The pointers are set by the scene callback, so they are valid once LoadSceneNow has run it.
    // The callback and the signal handlers hold this, so a TimelineScene must stay at its address.
    explicit TimelineScene(TimelineWrap wrap, bool playOnAwake = false, bool startActive = true) {
        rt.RegisterScene("S", [&, wrap, playOnAwake, startActive](Scene&) {
            director = rt.CreateObject("Director");
            director->SetActive(startActive);
            bee = rt.CreateObject("Bee", director);
            timeline = director->AddComponent<Timeline>();
            timeline->SetAsset(BeeTimeline());
            timeline->wrapMode = wrap;
            timeline->playOnAwake = playOnAwake;
            // The handler keeps only the pointer, which stays valid because it points to a string
            // literal.
            for (const char* name : {"Start", "Mid"})
                timeline->SetSignalHandler(name, [this, name] { fired.push_back(name); });
        });
        rt.LoadSceneNow("S");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kDt, InputFrame{});
    }
    float BeeX() const { return bee->transform.LocalPosition().x; }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(fired.begin(), fired.end(), name));
    }
};

}  // namespace

TEST(Timeline, LoopsWithSpeedFiringSignalsOncePerLoopAndSwitchingActivity) {
    TimelineScene s(TimelineWrap::Loop);
    s.timeline->speed = 2.0f;
    s.timeline->Play();
    // Each frame moves the timeline by 2/60. Frame 15 reaches 0.5 and frame 45 reaches 1.5, hence
    // two Mids; frame 30 reaches 1.0, where fmod gives 0, so the timeline must already have
    // wrapped. Bee is active on frames 8 to 22 and again on 38 to 52.
    for (int frame = 1; frame <= 55; ++frame) {  // 55 / 30 = 1.83 timeline seconds
        s.Frames(1);
        float t = std::fmod(frame * 2.0f / 60.0f, 1.0f);
        ASSERT_NEAR(s.timeline->Time(), t, 1e-3f);
        ASSERT_NEAR(s.BeeX(), 10.0f * t, 1e-2f);
        ASSERT_EQ(s.bee->ActiveSelf(), t >= 0.25f && t < 0.75f) << "frame " << frame;
    }
    EXPECT_EQ(s.Count("Start"), 2);  // at the start and at the wrap
    EXPECT_EQ(s.Count("Mid"), 2);
    EXPECT_TRUE(s.timeline->IsPlaying());
}

TEST(Timeline, EndOfPlayDependsOnTheWrapMode) {
    {
        TimelineScene s(TimelineWrap::None);
        s.timeline->Play();
        // 90 frames are 1.5 seconds, well past the one-second end.
        s.Frames(90);
        EXPECT_FALSE(s.timeline->IsPlaying());
        EXPECT_FLOAT_EQ(s.timeline->Time(), 0.0f);
        EXPECT_FLOAT_EQ(s.BeeX(), 10.0f);  // the end pose stays
        EXPECT_EQ(s.Count("Mid"), 1);
        s.timeline->Play();  // plays again from the start
        s.Frames(90);
        EXPECT_EQ(s.Count("Start"), 2);
        EXPECT_EQ(s.Count("Mid"), 2);
    }
    {
        TimelineScene s(TimelineWrap::Hold);
        s.timeline->Play();
        s.Frames(90);
        EXPECT_TRUE(s.timeline->IsPlaying());
        // Hold stays playing at the last time until Stop, which rewinds to 0.
        EXPECT_FLOAT_EQ(s.timeline->Time(), 1.0f);
        EXPECT_EQ(s.Count("Mid"), 1);
        s.timeline->Stop();
        EXPECT_FALSE(s.timeline->IsPlaying());
        EXPECT_FLOAT_EQ(s.timeline->Time(), 0.0f);
    }
}

TEST(Timeline, EvaluateWritesThePoseNowWithoutSignals) {
    TimelineScene s(TimelineWrap::Hold);
    s.timeline->SetTime(0.5f);
    s.timeline->Evaluate();
    EXPECT_FLOAT_EQ(s.BeeX(), 5.0f);
    EXPECT_TRUE(s.bee->ActiveSelf());
    s.timeline->SetTime(0.9f);
    s.timeline->Evaluate();
    EXPECT_FALSE(s.bee->ActiveSelf());
    s.Frames(5);  // not playing: nothing moves
    EXPECT_FLOAT_EQ(s.timeline->Time(), 0.9f);
    EXPECT_TRUE(s.fired.empty());
    EXPECT_FLOAT_EQ(s.timeline->Duration(), 1.0f);
}

TEST(Timeline, MutedTrackStopsAfterRebuild) {
    TimelineScene s(TimelineWrap::Hold);
    s.timeline->SetTime(0.5f);
    s.timeline->MuteTrack("Move", true);
    s.timeline->Evaluate();  // first use builds the graph with the mute
    // Unmuted, Move would have put Bee at 5 here.
    EXPECT_FLOAT_EQ(s.BeeX(), 0.0f);
    s.timeline->MuteTrack("Move", false);
    s.timeline->Evaluate();  // not rebuilt yet: still muted
    EXPECT_FLOAT_EQ(s.BeeX(), 0.0f);
    s.timeline->RebuildGraph();
    s.timeline->Evaluate();
    EXPECT_FLOAT_EQ(s.BeeX(), 5.0f);
    s.timeline->MuteTrack("Signals", true);
    s.timeline->RebuildGraph();
    EXPECT_TRUE(s.timeline->IsTrackMuted("Signals"));
    s.timeline->Play();
    s.Frames(60);
    EXPECT_TRUE(s.fired.empty());
}

TEST(Timeline, PlayOnAwakePlaysWhenActivatedAndDeactivationStops) {
    TimelineScene s(TimelineWrap::Hold, /*playOnAwake=*/true, /*startActive=*/false);
    s.Frames(10);
    EXPECT_FALSE(s.timeline->IsPlaying());
    s.director->SetActive(true);
    EXPECT_TRUE(s.timeline->IsPlaying());
    // 30 frames bring the time to about 0.5, just enough for Mid.
    s.Frames(30);
    EXPECT_EQ(s.Count("Mid"), 1);
    // Deactivating rewinds as well as stops, so the next activation plays from 0 and fires Start a
    // second time.
    s.director->SetActive(false);
    EXPECT_FALSE(s.timeline->IsPlaying());
    EXPECT_FLOAT_EQ(s.timeline->Time(), 0.0f);
    s.director->SetActive(true);
    s.Frames(60);
    EXPECT_EQ(s.Count("Start"), 2);
    EXPECT_EQ(s.Count("Mid"), 2);
}
