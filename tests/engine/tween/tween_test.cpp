/*
 * Runs tweens on the objects of a small scene, frame by frame through the real Runtime, and checks
 * values, callbacks and lifetimes. A Tween call records target, end value and duration; the start
 * value is read when the tween begins, after its delay. Each frame then writes the new value and
 * calls the actions that are due. Tweens are cut off by Kill, by the loss of their target or by a
 * scene change, and from then on their actions must stay silent. TweenHandle reaches one tween,
 * while Kill on an object reaches the tweens on that object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

using engine::Ease;
using engine::SceneObject;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

// Sets up a parent at (10, 20) with scale 2 and obj at its origin, so world and local values
// differ: obj starts at world x 10, and one local unit is two world units.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This builder runs again each time the scene is loaded, so after a reload parent, obj and
        // other point to the new objects.
        rt.RegisterScene("S", [this](engine::Scene&) {
            parent = rt.CreateObject("Parent");
            parent->transform.SetLocalPosition({10, 20, 0});
            parent->transform.SetLocalScale(2.0f);
            obj = rt.CreateObject("Obj", parent);
            other = rt.CreateObject("Other");
        });
        rt.LoadSceneNow("S");
    }
    // Frames of a quarter second (exact in binary, so times add up exactly).
    void Run(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) rt.Frame(dt, engine::InputFrame{});
    }
    // World x, not local.
    float X() const { return obj->transform.Position().x; }

    engine::Runtime rt;
    engine::SceneObject* parent = nullptr;
    engine::SceneObject* obj = nullptr;
    engine::SceneObject* other = nullptr;
};

}  // namespace

TEST_F(TweenTest, EachKindWritesItsFieldFromTheValueAtStart) {
    engine::SpriteRenderer* sprite = obj->AddComponent<engine::SpriteRenderer>();
    // Different values in each channel, so the checks at the end can show that Alpha leaves the
    // others alone.
    sprite->color = {0.2f, 0.4f, 0.6f, 1.0f};
    engine::Camera* cam = other->AddComponent<engine::Camera>();
    cam->fieldOfView = 60.0f;
    float value = -1.0f;
    struct Case {
        const char* name;
        // start launches the tween when its turn comes, not when the table is built, so it reads
        // the values reset just before it.
        std::function<void()> start;
        std::function<float()> read;
        float half;  // expected halfway through a linear 1 s tween
    };
    // The expected values mix the two spaces: MoveLocal to 4 is at local 2 halfway, and the parent
    // turns that into 10 + 2 × 2 = 14 in the world. FieldOfView is halfway from 60 to 17.6, at
    // 38.8.
    const Case cases[] = {
        {"Move",
         [&] {
             Tween::Move(obj, {14, 20, 4}, 1);
         },
         [&] { return obj->transform.Position().z; }, 2.0f},
        {"MoveLocal",
         [&] {
             Tween::MoveLocal(obj, {4, 0, 0}, 1);
         },
         [&] { return obj->transform.Position().x; }, 14.0f},
        {"MoveX", [&] { Tween::MoveX(obj, 14, 1); }, [&] { return X(); }, 12.0f},
        {"MoveY", [&] { Tween::MoveY(obj, 24, 1); }, [&] { return obj->transform.Position().y; }, 22.0f},
        {"MoveLocalX", [&] { Tween::MoveLocalX(obj, 2, 1); },
         [&] { return obj->transform.LocalPosition().x; }, 1.0f},
        {"MoveLocalY", [&] { Tween::MoveLocalY(obj, -2, 1); },
         [&] { return obj->transform.LocalPosition().y; }, -1.0f},
        {"Scale", [&] { Tween::Scale(obj, 3.0f, 1); }, [&] { return obj->transform.LocalScale().z; }, 2.0f},
        {"ScaleVec",
         [&] {
             Tween::Scale(obj, Vec3{1, 5, 1}, 1);
         },
         [&] { return obj->transform.LocalScale().y; }, 3.0f},
        {"Alpha", [&] { Tween::Alpha(obj, 0.0f, 1); }, [&] { return sprite->color.a; }, 0.5f},
        {"FieldOfView", [&] { Tween::FieldOfView(cam, 17.6f, 1); }, [&] { return cam->fieldOfView; }, 38.8f},
        {"Value", [&] { Tween::Value(other, 2, 4, 1, [&](float v) { value = v; }); }, [&] { return value; },
         3.0f},
    };
    for (const auto& c : cases) {
        // Each case starts from the same state, since a tween takes its start value from the
        // object.
        obj->transform.SetLocalPosition({0, 0, 0});
        obj->transform.SetLocalScale(1.0f);
        sprite->color.a = 1.0f;
        cam->fieldOfView = 60.0f;
        c.start();
        Run(2);
        EXPECT_NEAR(c.read(), c.half, 1e-4) << c.name;
        Run(2);
        // Clears whatever is left on both targets, so no tween writes into the next case.
        Tween::Kill(obj);
        Tween::Kill(other);
    }
    EXPECT_EQ(sprite->color.r, 0.2f);
    EXPECT_EQ(sprite->color.b, 0.6f);
}

TEST_F(TweenTest, EaseShapesTheWayAndCurvesActAsEases) {
    Tween::MoveX(obj, 14, 1).SetEase(Ease::InOutSine);
    Run();
    EXPECT_NEAR(X(), 10 + 4 * 0.14644661f, 1e-4);
    Tween::Kill(obj);
    // Back to 10 after the kill, because the next tween starts from where the object stands.
    obj->transform.SetPositionX(10);
    Tween::MoveX(obj, 14, 1).SetEase(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
    Run();
    EXPECT_NEAR(X(), 10 + 4 * 0.15625f, 1e-4);
}

TEST_F(TweenTest, StartActionFiresOnceWhenTheDelayEndsAndTakesTheFromValueThen) {
    int starts = 0;
    TweenHandle h = Tween::MoveX(obj, 14, 1).SetDelay(0.5f).OnStart([&] {
        ++starts;
        EXPECT_EQ(obj->transform.Position().x, 11.0f);  // not yet moved: the start comes first
    });
    Run();
    // 0.25 s of the 0.5 s delay has gone, yet the waiting tween already counts as active.
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(Tween::IsTweening(obj));
    EXPECT_TRUE(h.IsActive());
    obj->transform.SetPositionX(11);  // moved during the delay: the tween starts from here
    Run();
    EXPECT_EQ(starts, 1);
    // The delay ends exactly on this frame, so no time is left over and the object stays at its
    // start value.
    EXPECT_NEAR(X(), 11.0f, 1e-5);
    Run();
    // A quarter of the way from 11 to 14 with the default linear ease: 11 + 3 × 0.25.
    EXPECT_NEAR(X(), 11.75f, 1e-5);
    // Three more frames bring the total to six, 1.5 s: the delay of 0.5 s and the duration of 1 s.
    Run(3);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(Tween::IsTweening(obj));
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CompletionComesAfterTheEndValueAndOnTheLastFrame) {
    std::vector<float> seen;
    Tween::MoveX(obj, 14, 1).SetEase(Ease::OutBack).OnComplete([&] { seen.push_back(X()); });
    Run(3);
    EXPECT_TRUE(seen.empty());
    Run();
    ASSERT_EQ(seen.size(), 1u);
    // OutBack runs past 14 on its way, so an exact 14 inside the callback shows that the end value
    // was written before it.
    EXPECT_EQ(seen[0], 14.0f);
    Run(2);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(TweenTest, KillDropsEveryActionOfRunningAndDelayedTweens) {
    int calls = 0;
    auto count = [&] { ++calls; };
    TweenHandle running = Tween::MoveX(obj, 14, 1).OnUpdate([&](float) { ++calls; }).OnComplete(count);
    Tween::Scale(obj, 2.0f, 1).SetDelay(0.5f).OnStart(count).OnComplete(count);
    Tween::Timer(obj, 0.5f).OnComplete(count);
    // A tween on another object, there to show that Kill(obj) leaves it alone.
    Tween::MoveX(other, 3, 0.5f);
    Run();
    // The first frame may already have counted update calls; only those after the kill matter.
    calls = 0;
    float x = X();
    Tween::Kill(obj);
    EXPECT_FALSE(Tween::IsTweening(obj));
    EXPECT_FALSE(running.IsActive());
    EXPECT_TRUE(Tween::IsTweening(other));
    // 1.5 s is long enough for the delayed tween to have started and finished, had it survived.
    Run(6);
    EXPECT_EQ(calls, 0);
    // The object stays where the kill caught it: it neither jumps to the end value nor goes back.
    EXPECT_EQ(X(), x);
    EXPECT_EQ(obj->transform.LocalScale().x, 1.0f);
    EXPECT_EQ(other->transform.Position().x, 3.0f);
}

TEST_F(TweenTest, ClearedCompletionLetsTheTweenRunOn) {
    bool completed = false;
    TweenHandle kept = Tween::MoveX(obj, 14, 1).OnComplete([&] { completed = true; });
    Run(2);
    // Drops the action but not the tween, unlike Kill.
    kept.ClearOnComplete();
    EXPECT_TRUE(kept.IsActive());
    Run(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(X(), 14.0f);
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTest, ZeroDurationLandsAndCompletesOnItsFirstUpdateWithoutNaN) {
    // A drop at distance 0: duration 0 and an elastic strength of 5 / 0.
    float d = 0.0f;
    int completed = 0;
    // 5 / 0 is infinity, and the 0 / 0 of elapsed time over duration would be NaN, so a zero
    // duration must go straight to the end value.
    Tween::Move(obj, {12, 21, 0}, 0.1f * d).SetEase(Ease::OutElastic).SetOvershoot(5.0f / d).OnComplete([&] {
        ++completed;
    });
    float values = 0.0f;
    Tween::Value(other, 1, 2, 0).OnUpdate([&](float v) { values = v; });
    Run();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(obj->transform.Position(), Vec3(12, 21, 0));
    // The update action still gets one call, with the end value, even when there is nothing to
    // interpolate.
    EXPECT_EQ(values, 2.0f);
    EXPECT_FALSE(Tween::IsTweening(obj));
    // A huge strength over a real duration stays finite.
    Tween::MoveX(obj, 13, 1).SetEase(Ease::OutElastic).SetOvershoot(INFINITY).SetPeriod(0);
    for (int i = 0; i < 4; ++i) {
        Run();
        EXPECT_TRUE(std::isfinite(X()));
    }
    // The last step lands exactly on the target, whatever the strength and period are.
    EXPECT_EQ(X(), 13.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsSilentlyInactiveTargetKeepsMoving) {
    int calls = 0;
    Tween::MoveX(other, 4, 1).OnUpdate([&](float) { ++calls; }).OnComplete([&] { ++calls; });
    bool completed = false;
    // This makes obj inactive through its parent; its tween is expected to run on and complete.
    parent->SetActive(false);
    Tween::MoveX(obj, 14, 1).OnComplete([&] { completed = true; });
    Run();
    // One frame has run, so updates were already counted. From here a single call would mean that
    // the destroyed target's tween still acts.
    calls = 0;
    rt.Destroy(other);
    Run(4);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(completed);
    EXPECT_EQ(X(), 14.0f);
    // The tween of the destroyed object must have left the manager too, not merely have gone
    // quiet.
    EXPECT_EQ(engine::TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, SceneChangeEndsTheTweensOfItsObjectsSilently) {
    int calls = 0;
    Tween::MoveX(obj, 14, 1).OnComplete([&] { ++calls; });
    // Still in its delay when the scene changes, so the test covers a waiting tween next to a
    // running one.
    Tween::Timer(other, 0.5f).SetDelay(0.5f).OnStart([&] { ++calls; });
    Run();
    // Loading the same scene again replaces its objects. The old tweens must not carry over to the
    // new ones of the same name.
    rt.LoadSceneNow("S");
    Run(6);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, LaterCreatedTweenWinsAndBothComplete) {
    int completed = 0;
    Tween::MoveX(obj, 14, 1).OnComplete([&] { ++completed; });
    Tween::MoveX(obj, 18, 1).OnComplete([&] { ++completed; });
    Tween::Scale(obj, 3.0f, 1);
    Run(2);
    // The second read its from-value (11) after the first tween's write in their first frame.
    EXPECT_NEAR(X(), 14.5f, 1e-5);
    // A tween on another property of the same object is not disturbed by the two that compete for
    // x.
    EXPECT_NEAR(obj->transform.LocalScale().x, 2.0f, 1e-5);
    Run(2);
    EXPECT_EQ(X(), 18.0f);
    // The first tween is overwritten on each frame but still runs its time and reports its end.
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, ActionsMayStartAndKillTweensOnTheSameObject) {
    // The completion cancels the object and starts a follow-up; a start action kills its own tween;
    // an update action kills a later tween before it steps.
    int lateCalls = 0, selfKilled = 0;
    Tween::MoveX(obj, 14, 0.5f).OnComplete([&] {
        // Kills the object's tweens from inside one of their completions. The follow-up is created
        // after the kill and so is not caught by it.
        Tween::Kill(obj);
        Tween::MoveX(obj, 10, 0.5f).OnComplete([&] { Tween::Scale(obj, 2.0f, 0); });
    });
    TweenHandle self = Tween::Scale(other, 5.0f, 1);
    // The start action comes before the first write, so a kill there leaves the scale at 1 and the
    // update action uncalled.
    self.OnStart([&] { self.Kill(); }).OnUpdate([&](float) { ++selfKilled; });
    TweenHandle late;
    // late is captured by reference and filled in on the next line. This timer was created first
    // and so steps first, which lets it kill late before its first update. A null target ties a
    // timer to no object.
    Tween::Timer(nullptr, 1).OnUpdate([&](float) { late.Kill(); });
    late = Tween::Timer(nullptr, 1).OnUpdate([&](float) { ++lateCalls; });
    // A start action that destroys the tween's own target.
    SceneObject* doomed = rt.CreateObject("Doomed");
    bool doomedCompleted = false;
    Tween::MoveX(doomed, 3, 0).OnStart([&] { rt.Destroy(doomed); }).OnComplete([&] {
        doomedCompleted = true;
    });
    Run(2);
    EXPECT_FALSE(doomedCompleted);
    // The follow-up exists by now but has not moved anything; x is still the end value of the
    // first tween.
    EXPECT_EQ(X(), 14.0f);
    EXPECT_TRUE(Tween::IsTweening(obj));
    Run(2);
    EXPECT_EQ(X(), 10.0f);
    // The zero-length Scale was started by a completion in the frame before and needs one more
    // frame to land.
    Run();
    EXPECT_EQ(obj->transform.LocalScale().x, 2.0f);
    EXPECT_EQ(selfKilled, 0);
    EXPECT_EQ(other->transform.LocalScale().x, 1.0f);
    EXPECT_EQ(lateCalls, 0);
}

TEST_F(TweenTest, StaleHandlesDoNotReachARecycledRecord) {
    TweenHandle old = Tween::MoveX(obj, 14, 0);
    Run();
    EXPECT_FALSE(old.IsActive());
    std::vector<TweenHandle> fresh;
    // Creates many tweens so that the finished tween's record is likely to be used again.
    for (int i = 0; i < 300; ++i) fresh.push_back(Tween::Timer(other, 10));
    // Must do nothing: the handle belongs to the finished tween, not to whichever one now has its
    // record.
    old.Kill();
    old.ClearOnComplete();
    for (auto& h : fresh) EXPECT_TRUE(h.IsActive());
    // A handle that was never given a tween counts as inactive.
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, PathRunsFromStartToEndAtEvenSpeed) {
    // A straight path whose control points bunch at the start: by the curve parameter it crawls,
    // by length it moves evenly.
    obj->SetParent(nullptr);
    // Away from the path on purpose: unlike the Move tweens, Path begins at its own first point,
    // so y is 0 from the first frame.
    obj->transform.SetPosition({5, 5, 0});
    Tween::Path(obj, {0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {10, 0, 0}, 1);
    for (int i = 1; i <= 8; ++i) {
        rt.Frame(0.125f, engine::InputFrame{});
        // Even speed over a length of 10 in eight frames means 1.25 a frame. The tolerance leaves
        // room for a length that is approximated.
        EXPECT_NEAR(X(), 10.0f * static_cast<float>(i) / 8.0f, 0.02f) << i;
        EXPECT_EQ(obj->transform.Position().y, 0.0f);
    }
    EXPECT_EQ(obj->transform.Position(), Vec3(10, 0, 0));

    // A bent path with one control point used twice: each eighth of the time covers an eighth of the
    // length, checked against a fine polyline of the curve.
    Vec3 a{-3, 1, 0}, k{0, 6, 0}, b{4, -2, 0};
    // The cubic Bézier formula with its two middle terms joined, as both control points are k.
    auto bezier = [&](float u) {
        float v = 1 - u;
        return a * (v * v * v) + k * (3 * v * v * u + 3 * v * u * u) + b * (u * u * u);
    };
    std::vector<Vec3> fine;
    // length[i] is the distance along the polyline up to fine[i]. The leading 0 keeps the two
    // vectors in step, so an index found in one can be used in the other.
    std::vector<float> length{0.0f};
    for (int i = 0; i <= 20000; ++i) {
        fine.push_back(bezier(static_cast<float>(i) / 20000.0f));
        if (i > 0) length.push_back(length.back() + Vec3::Distance(fine[i], fine[i - 1]));
    }
    Tween::Path(obj, a, k, k, b, 1);
    for (int step = 1; step <= 8; ++step) {
        rt.Frame(0.125f, engine::InputFrame{});
        float want = length.back() * static_cast<float>(step) / 8.0f;
        // Finds the first point at or beyond the wanted distance; the sums never decrease, so the
        // binary search holds.
        size_t j = std::lower_bound(length.begin(), length.end(), want) - length.begin();
        // The min keeps the index valid should lower_bound find no such point and return one past
        // the end.
        EXPECT_LT(Vec3::Distance(obj->transform.Position(), fine[std::min(j, fine.size() - 1)]), 0.01f)
            << step;
    }
    // Exact, not merely near: the last frame puts the object on the end point itself.
    EXPECT_EQ(obj->transform.Position(), b);
}
