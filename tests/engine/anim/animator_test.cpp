/*
 * Steps an Animator through a Runtime by hand and checks the pose, current state, triggers and
 * event counts that result. AnimatorScene builds a controller, loads a scene whose callback
 * creates the animated object, and counts events through handlers. The tests then call Play or
 * SetTrigger and run frames of a chosen length, because time, and with it pose and events, moves
 * on in Frame. Further tests cover how tracks find their targets, how key curves interpolate, and
 * handlers that change or destroy the animator that is calling them.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Position x rises by 20 per second, so it doubles as a clock: x = 6 means 0.3 s into the clip.
// The event sits exactly on the clip's end, the boundary that the end-event tests probe.
std::shared_ptr<AnimClip> ShowClip() {
    auto clip = std::make_shared<AnimClip>();
    clip->name = "show";
    clip->duration = 0.5f;
    clip->AddTrack("", "position.x", KeyCurve::Linear({{0.0f, 0.0f}, {0.5f, 10.0f}}));
    clip->AddEvent(0.5f, "AnimationShowEnd");
    return clip;
}

// A scene with one animated object "Panel" whose controller holds "show" (0.5 s, end event),
// a looping "idle" (1 s, event at 0.5) and "in"/"out" states switched by triggers.
struct AnimatorScene {
    Runtime rt;
    // Both pointers are filled by the scene callback, which runs within LoadSceneNow, so they are
    // set once the constructor returns.
    Animator* animator = nullptr;
    SceneObject* panel = nullptr;
    int showEnds = 0;
    int idleTicks = 0;

    explicit AnimatorScene(bool startActive = true) {
        auto idle = std::make_shared<AnimClip>();
        idle->duration = 1.0f;
        idle->AddEvent(0.5f, "IdleTick");
        auto ctrl = std::make_shared<AnimatorController>();
        // "rest" is the state an animator is in before any Play or trigger. It has no clip, so
        // nothing moves there.
        ctrl->AddState("rest", nullptr)
            .AddState("show", ShowClip())
            .AddState("idle", idle, true)
            .AddState("in", nullptr)
            .AddState("out", nullptr);
        ctrl->AddTransition({"", "in", "trigger_in"});
        ctrl->AddTransition({"in", "out", "trigger_out"});
        // The constructor's locals are copied into the callback, while members are reached through
        // this. The event handlers hold this as well, so an AnimatorScene must stay where it was
        // built.
        rt.RegisterScene("S", [&, ctrl, startActive](Scene&) {
            panel = rt.CreateObject("Panel");
            // Set before the animator is added, so with startActive false the component joins an
            // object that is already inactive.
            panel->SetActive(startActive);
            animator = panel->AddComponent<Animator>();
            animator->SetController(ctrl);
            animator->SetEventHandler("AnimationShowEnd", [this] { ++showEnds; });
            animator->SetEventHandler("IdleTick", [this] { ++idleTicks; });
        });
        rt.LoadSceneNow("S");
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so 0.3 s is 18 frames even if the division
        // comes out just below 18.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) rt.Frame(kDt, InputFrame{});
    }
    float X() const { return panel->transform.LocalPosition().x; }
};

}  // namespace

TEST(Animator, EndEventFiresOncePerPlay) {
    struct Case {
        const char* name;
        float step;
        int frames;
    };
    // The runs last 2 s, 5 s and 1.5 s, all beyond the 0.5 s clip. In the last, the first step
    // lands exactly on the end and the next two must not fire the event again.
    for (Case c : {Case{"small steps", kDt, 120}, Case{"one step far past the end", 5.0f, 1},
                   Case{"step landing on the end", 0.5f, 3}}) {
        SCOPED_TRACE(c.name);
        AnimatorScene s;
        s.animator->Play("show");
        for (int i = 0; i < c.frames; ++i) s.rt.Frame(c.step, InputFrame{});
        EXPECT_EQ(s.showEnds, 1);
        EXPECT_FLOAT_EQ(s.X(), 10.0f);
        EXPECT_FLOAT_EQ(s.animator->NormalizedTime(), 1.0f);
        s.animator->Play("show");  // a second play fires again, once
        s.Run(1.0f);
        EXPECT_EQ(s.showEnds, 2);
    }
}

TEST(Animator, RestartWhilePlayingDoesNotFireTheEndEarly) {
    AnimatorScene s;
    s.animator->Play("show");
    s.Run(0.3f);
    s.animator->Play("show", 0, 0.0f);
    s.Run(0.3f);  // 0.6 s after the first play, 0.3 s after the restart
    // Had the restart kept the first play's time, 0.6 s would have passed the end at 0.5 s and
    // fired the event.
    EXPECT_EQ(s.showEnds, 0);
    EXPECT_NEAR(s.X(), 6.0f, 0.01f);
    s.Run(0.3f);
    EXPECT_EQ(s.showEnds, 1);
}

TEST(Animator, PlayAtOneLandsOnTheEndPoseWithoutEvents) {
    AnimatorScene s;
    s.animator->Play("show", 0, 0.3f);
    s.rt.Frame(kDt, InputFrame{});
    // The jump from early in the clip to its end does not count as playing over the event, so the
    // count stays 0 while the end pose is still applied.
    s.animator->Play("show", 0, 1.0f);
    s.Run(0.5f);
    EXPECT_FLOAT_EQ(s.X(), 10.0f);
    EXPECT_EQ(s.showEnds, 0);
    EXPECT_EQ(s.animator->CurrentStateName(), "show");
}

TEST(Animator, LoopingEventsFireOncePerLoop) {
    // The same 2.6 s is run as 156 small frames and as a single one; the single frame crosses two
    // loop ends and must still fire once for each pass.
    for (float step : {kDt, 2.6f}) {
        AnimatorScene s;
        s.animator->Play("idle");
        float total = 0.0f;
        // The small margin keeps rounding in the summed time from adding one more frame.
        while (total < 2.6f - 1e-4f) {
            s.rt.Frame(step, InputFrame{});
            total += step;
        }
        EXPECT_EQ(s.idleTicks, 3) << "step " << step;  // at 0.5, 1.5 and 2.5 s
    }
}

TEST(Animator, TriggerRightAfterActivationTakesEffectAndIsConsumed) {
    AnimatorScene s(/*startActive=*/false);
    EXPECT_EQ(s.animator->CurrentStateName(), "rest");
    s.panel->SetActive(true);
    // The trigger is set before the newly active object has seen a frame, and must not be lost. It
    // may be given by hash, as here, or by name, as below.
    s.animator->SetTrigger(Animator::StringToHash("trigger_in"));
    s.rt.Frame(kDt, InputFrame{});
    EXPECT_EQ(s.animator->CurrentStateName(), "in");
    EXPECT_FALSE(s.animator->IsTriggerSet(Animator::StringToHash("trigger_in")));

    // "trigger_out" only leads away from "in"; from "rest" it waits, unused.
    s.animator->SetTrigger("trigger_out");
    s.rt.Frame(kDt, InputFrame{});
    EXPECT_EQ(s.animator->CurrentStateName(), "out");
    s.animator->Play("rest");
    s.animator->SetTrigger("trigger_out");
    s.Run(0.1f);
    EXPECT_EQ(s.animator->CurrentStateName(), "rest");
    EXPECT_TRUE(s.animator->IsTriggerSet(Animator::StringToHash("trigger_out")));
}

TEST(Animator, DisabledOrInactiveAnimatorsDoNotAdvance) {
    AnimatorScene s;
    s.animator->Play("show");
    s.Run(0.1f);
    // About 0.1 s. Each 1 s run that follows would reach the end at 0.5 s if time kept going while
    // the animator is disabled or its object inactive.
    float t = s.animator->StateTime();
    s.animator->SetEnabled(false);
    s.Run(1.0f);
    EXPECT_FLOAT_EQ(s.animator->StateTime(), t);
    s.animator->SetEnabled(true);
    s.panel->SetActive(false);
    s.Run(1.0f);
    EXPECT_FLOAT_EQ(s.animator->StateTime(), t);
    EXPECT_EQ(s.showEnds, 0);
    s.panel->SetActive(true);
    s.Run(1.0f);
    EXPECT_EQ(s.showEnds, 1);
}

TEST(Animator, TracksReachChildrenColoursActivityAndRegisteredProperties) {
    // Static storage lets the captureless lambda use the variable, and keeps it valid for a binder
    // that stays registered after the test.
    static float custom = 0.0f;
    PropertyBinders::Register("test.custom", {[](SceneObject&, float v) { custom = v; }, false});
    auto clip = std::make_shared<AnimClip>();
    clip->duration = 1.0f;
    // Track paths start at the animator's own object: "Child/Grand" is its grandchild, and an
    // empty path is the object itself.
    clip->AddTrack("Child", "color.a", KeyCurve::Linear({{0.0f, 1.0f}, {1.0f, 0.0f}}))
        .AddTrack("Child/Grand", "active", KeyCurve::Linear({{0.0f, 1.0f}, {0.6f, 0.0f}}))
        .AddTrack("", "test.custom", KeyCurve::Smooth({{0.0f, 0.0f}, {1.0f, 4.0f}}))
        .AddTrack("Child", "scale.y", KeyCurve::Steps({{0.0f, 1.0f}, {0.4f, 2.0f}}));
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("fade", clip);

    Runtime rt;
    SpriteRenderer* sr = nullptr;
    SceneObject *child = nullptr, *grand = nullptr;
    Animator* a = nullptr;
    rt.RegisterScene("S", [&](Scene&) {
        SceneObject* root = rt.CreateObject("Root");
        a = root->AddComponent<Animator>();
        a->SetController(ctrl);  // bound lazily: the children do not exist yet
        child = rt.CreateObject("Child", root);
        sr = child->AddComponent<SpriteRenderer>();
        grand = rt.CreateObject("Grand", child);
    });
    rt.LoadSceneNow("S");
    for (int i = 0; i < 30; ++i) rt.Frame(kDt, InputFrame{});  // 0.5 s
    EXPECT_NEAR(sr->color.a, 0.5f, 1e-3f);
    EXPECT_TRUE(grand->ActiveSelf());  // stepped: holds 1 until the key at 0.6
    EXPECT_NEAR(custom, 2.0f, 1e-3f);  // eased halfway
    // The step at 0.4 s has been passed, so the scale is exactly 2 with no blending from 1.
    EXPECT_FLOAT_EQ(child->transform.LocalScale().y, 2.0f);
    for (int i = 0; i < 12; ++i) rt.Frame(kDt, InputFrame{});  // 0.7 s
    EXPECT_FALSE(grand->ActiveSelf());
}

TEST(KeyCurve, InterpolatesAndHoldsOutsideItsKeys) {
    // At 2.0, halfway between the keys, the value is 2 + 0.5 * 4 = 4; before the first and after
    // the last key the nearest key's value holds.
    KeyCurve lin = KeyCurve::Linear({{1.0f, 2.0f}, {3.0f, 6.0f}});
    EXPECT_FLOAT_EQ(lin.Evaluate(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(lin.Evaluate(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(lin.Evaluate(9.0f), 6.0f);
    // A key is time, value, arriving slope and leaving slope. With a leaving slope of 2, the value
    // at 0.01 is close to 0.02.
    KeyCurve herm({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}, CurveMode::Hermite);
    EXPECT_NEAR(herm.Evaluate(0.01f), 0.02f, 2e-3f);  // leaves with slope 2
    EXPECT_NEAR(herm.Evaluate(0.99f), 1.0f, 1e-3f);   // arrives flat
    EXPECT_FLOAT_EQ(KeyCurve::Steps({{0.0f, 1.0f}, {1.0f, 5.0f}}).Evaluate(0.99f), 1.0f);
}

TEST(Animator, HandlersMayReplayDisableOrDestroyTheirAnimator) {
    {
        AnimatorScene s;  // the end handler restarts the state: once per pass, even on a big step
        // This replaces the handler set by AnimatorScene, so it has to do the counting itself; the
        // same goes for the blocks below.
        s.animator->SetEventHandler("AnimationShowEnd", [&] {
            ++s.showEnds;
            s.animator->Play("show");
        });
        s.animator->Play("show");
        // The 4.5 s left after the end are not carried into the restarted pass; otherwise this one
        // frame could fire the event up to ten times.
        s.rt.Frame(5.0f, InputFrame{});
        EXPECT_EQ(s.showEnds, 1);
        s.Run(0.5f);
        EXPECT_EQ(s.showEnds, 2);
    }
    {
        AnimatorScene s;  // disabling at the end stops it until enabled and played again
        s.animator->SetEventHandler("AnimationShowEnd", [&] {
            ++s.showEnds;
            s.animator->SetEnabled(false);
        });
        s.animator->Play("show");
        s.Run(1.0f);
        // Play on a disabled animator still rewinds the state, which is why the time below is 0,
        // but it does not start it running.
        s.animator->Play("show");
        s.Run(1.0f);
        EXPECT_EQ(s.showEnds, 1);
        EXPECT_FLOAT_EQ(s.animator->NormalizedTime(), 0.0f);
    }
    {
        AnimatorScene s;
        s.animator->SetEventHandler("AnimationShowEnd", [&] {
            ++s.showEnds;
            // The animator goes away with its object while its own handler is running, so s.panel
            // and s.animator must not be used from here on.
            s.rt.Destroy(s.panel);
        });
        s.animator->Play("show");
        s.Run(1.0f);
        EXPECT_EQ(s.showEnds, 1);
        // The count belongs to the shared module, so it can only be 0 because the scenes of the
        // earlier blocks are already gone.
        EXPECT_EQ(AnimationModule::Get().Count(), 0);
    }
}
