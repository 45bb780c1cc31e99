#include "engine/skeletal/animation_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/skeleton.h"
#include "skeletal_test_data.h"

namespace engine {
namespace {

using skeletal_test::ErrorCapture;
using skeletal_test::LoadRig;

// Records "start:name", "complete:name" and "event:name" in order.
struct Recorder {
    // The listeners hold this, so a Recorder must stay where it was built and live as long as the
    // state may still call them.
    explicit Recorder(AnimationState& state) {
        state.AddStartListener([this](TrackEntry& e) { log.push_back("start:" + e.AnimationName()); });
        state.AddCompleteListener([this](TrackEntry& e) { log.push_back("complete:" + e.AnimationName()); });
        state.AddEventListener(
            [this](TrackEntry&, const AnimationEvent& ev) { log.push_back("event:" + ev.name); });
    }
    std::vector<std::string> log;
};

// The test rig, a skeleton of it and an animation state on it.
class AnimationStateTest : public testing::Test {
  protected:
    std::shared_ptr<SkeletonData> data = LoadRig();
    Skeleton skeleton{data};
    AnimationState state{data};
};

TEST_F(AnimationStateTest, QueuedEntryStartsWhenTheCurrentEnds) {
    Recorder rec(state);
    ASSERT_NE(state.SetAnimation(0, "a", false), nullptr);
    TrackEntry* queued = state.AddAnimation(0, "b", false, 0.0f);
    ASSERT_NE(queued, nullptr);
    EXPECT_FLOAT_EQ(queued->delay, 1.0f);
    for (int i = 0; i < 3; ++i) state.Update(0.25f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "a");
    state.Update(0.375f);  // 1.125 s: "a" ends, "b" takes over with what was left of the step
    ASSERT_EQ(state.GetCurrent(0), queued);
    EXPECT_FLOAT_EQ(queued->trackTime, 0.125f);
    state.Update(0.5f);
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"start:a", "event:ping", "complete:a", "start:b", "complete:b"}));
    // A non-looping entry completes once and holds its last pose.
    state.Update(1.0f);
    EXPECT_EQ(rec.log.size(), 5u);
    EXPECT_EQ(state.GetCurrent(0), queued);
}

TEST_F(AnimationStateTest, LoopCompletesAndFiresEventsOnEveryLoop) {
    Recorder rec(state);
    TrackEntry* e = state.SetAnimation(0, "a", true);
    int ownCompletes = 0;
    e->onComplete = [&](TrackEntry&) { ++ownCompletes; };
    for (int i = 0; i < 12; ++i) state.Update(0.25f);  // three loops of 1 s
    EXPECT_EQ(ownCompletes, 3);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"start:a", "event:ping", "complete:a", "event:ping",
                                                 "complete:a", "event:ping", "complete:a"}));
    EXPECT_FLOAT_EQ(e->AnimationTime(), 0.0f);
}

TEST_F(AnimationStateTest, TrackTimeSetOnAQueuedEntryIsItsStartOffset) {
    state.SetAnimation(0, "b", false);
    TrackEntry* idle = state.AddAnimation(0, "c", true, 0.0f);
    idle->trackTime = idle->animationEnd * 0.375f;  // 0.75 s into "c"
    state.Update(0.5f);
    ASSERT_EQ(state.GetCurrent(0), idle);
    EXPECT_FLOAT_EQ(idle->trackTime, 0.75f);
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones[0].x, 10.0f);      // "c" at 1 s
    EXPECT_EQ(skeleton.slots[1].attachmentName, -1);  // "c" hides the hat from 1 s on
}

TEST_F(AnimationStateTest, EmptyAnimationWithoutMixResetsAtOnceAndLetsTheQueueStart) {
    Recorder rec(state);
    state.SetAnimation(0, "a", false);
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones[0].x, 5.0f);

    TrackEntry* empty = state.SetEmptyAnimation(0, 0.0f);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->AnimationName(), "<empty>");
    TrackEntry* idle = state.AddAnimation(0, "c", true, 0.0f);
    idle->trackTime = 0.5f;
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones[0].x, 0.0f);  // no mixing: back to the set-up pose now

    state.Update(0.25f);
    ASSERT_EQ(state.GetCurrent(0), idle);
    EXPECT_FLOAT_EQ(idle->trackTime, 0.75f);
    // ("ping" at 0.5 s was not passed: a step covers [t, t + dt).)
    EXPECT_EQ(rec.log, (std::vector<std::string>{"start:a", "start:<empty>", "complete:<empty>", "start:c"}));
}

TEST_F(AnimationStateTest, EmptyAnimationWithMixFadesToTheSetUpPose) {
    state.SetAnimation(0, "a", false);
    state.Update(1.0f);
    state.SetEmptyAnimation(0, 1.0f);
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones[0].x, 5.0f);  // halfway from 10 to 0
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.bones[0].x, 0.0f);
}

TEST_F(AnimationStateTest, SetAnimationReplacesCurrentAndQueueAndAppliesAtOnce) {
    Recorder rec(state);
    state.SetAnimation(0, "a", false);
    state.AddAnimation(0, "b", false, 0.0f);
    state.Update(0.5f);
    state.Apply(skeleton);
    TrackEntry* c = state.SetAnimation(0, "c", true);
    c->trackTime = 1.5f;
    state.Apply(skeleton);  // before any update: the change shows now
    EXPECT_FLOAT_EQ(skeleton.bones[0].x, 15.0f);
    EXPECT_EQ(c->Next(), nullptr);
    state.Update(3.0f);
    EXPECT_EQ(state.GetCurrent(0), c);
    EXPECT_EQ(rec.log.back(), "complete:c");
}

TEST_F(AnimationStateTest, ListenersMayChangeTheStateAndBeRemoved) {
    int starts = 0;
    AnimationState::ListenerId id = state.AddStartListener([&](TrackEntry&) { ++starts; });
    // A complete handler that plays the next animation, as game code does.
    state.AddCompleteListener([&](TrackEntry& e) {
        if (e.AnimationName() == "b") state.SetAnimation(0, "a", false);
    });
    state.SetAnimation(0, "b", false);
    state.Update(0.6f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "a");
    state.Update(0.1f);  // the replacing entry starts on the next update
    EXPECT_EQ(starts, 2);
    state.RemoveListener(id);
    state.SetAnimation(0, "c", false);
    state.Update(0.1f);
    EXPECT_EQ(starts, 2);
    // A listener removing itself while called.
    int calls = 0;
    AnimationState::ListenerId self = 0;
    self = state.AddCompleteListener([&](TrackEntry&) {
        ++calls;
        state.RemoveListener(self);
    });
    state.Update(5.0f);
    state.SetAnimation(0, "b", false);
    state.Update(5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksGiveNullAndAnError) {
    ErrorCapture errors;
    EXPECT_EQ(state.SetAnimation(0, "no_such_anim", true), nullptr);
    EXPECT_TRUE(errors.Mentions("no_such_anim"));
    EXPECT_EQ(state.AddAnimation(0, "other_missing", false, 0.0f), nullptr);
    EXPECT_TRUE(errors.Mentions("other_missing"));
    EXPECT_EQ(state.SetAnimation(9, "a", true), nullptr);
    EXPECT_EQ(state.GetCurrent(-1), nullptr);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    state.Update(0.1f);  // nothing on any track: no harm
    // A state applied to a skeleton of other data changes nothing.
    auto other = SkeletonData::Parse(R"({"bones": [{"name": "x"}]})", "other.json");
    Skeleton otherSkeleton(other);
    state.SetAnimation(0, "c", true);
    state.Apply(otherSkeleton);
    EXPECT_TRUE(errors.Mentions("\"other\""));
    EXPECT_FLOAT_EQ(otherSkeleton.bones[0].x, 0.0f);
}

}  // namespace
}  // namespace engine
