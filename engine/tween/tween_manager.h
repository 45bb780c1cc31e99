#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Component;
class SceneObject;

enum class TweenKind {
    Move,         // world position
    MoveLocal,    // local position
    MoveX,        // world x
    MoveY,        // world y
    MoveLocalX,   // local x
    MoveLocalY,   // local y
    Scale,        // local scale
    Alpha,        // a sprite renderer's colour alpha
    FieldOfView,  // a camera's field of view
    Value,        // a float from a to b, handed to the update action
    Path,         // world position along a cubic Bezier at even speed
};

// Runs every tween of one runtime in frame module slot 0 (after the sequences).
// Tweens are advanced in creation order, so when several write the same field the later-created
// one wins. A tween's clock is game time since its creation: it starts once the delay has passed
// (taking its from-value then) and ends `duration` seconds later; a zero duration ends on the first
// tick that starts it. A tween dies silently when its target object (or the renderer or camera it
// writes) is destroyed, and keeps running while that object is inactive. Records are pooled:
// running tweens allocate nothing per frame. Actions may start and kill tweens freely.
class TweenManager final : public FrameModule {
  public:
    static constexpr int kPathSamples = 64;

    struct Record {
        enum class State : std::uint8_t { Free, Waiting, Running, Finished };
        std::uint32_t generation = 1;
        State state = State::Free;
        TweenKind kind = TweenKind::Value;
        bool hasTarget = false;
        bool hasComponent = false;
        bool useCurve = false;
        Ref<SceneObject> target;
        Ref<Component> component;
        double createdAt = 0.0;
        float delay = 0.0f;
        float duration = 0.0f;
        Ease ease = Ease::Linear;
        EaseParams params;
        AnimationCurve curve;
        Vec3 from;
        Vec3 to;
        Vec3 path[4];
        float arc[kPathSamples + 1] = {};  // path length up to each sample of the curve parameter
        Callback<void()> onStart;
        Callback<void(float)> onUpdate;
        Callback<void()> onComplete;
    };

    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Get();

    // A new tween of `kind` on `target` (may be null for value tweens), and its handle. The record is
    // for the caller to finish setting up (from/to, component, path) before the next tick.
    Record& Spawn(TweenKind kind, SceneObject* target, float duration, TweenHandle& handle);
    // The record of a live tween, or null.
    Record* Find(const TweenHandle& handle);

    void Kill(const TweenHandle& handle);
    // Kills every tween whose target is obj, running or still in its delay.
    void KillAll(const SceneObject* obj);
    bool IsTweening(const SceneObject* obj) const;
    // Tweens in their delay or running.
    int ActiveCount() const;

    // Fills the path's length table from its four control points.
    static void PreparePath(Record& r);

    void Tick(float deltaTime) override;

  private:
    static constexpr std::uint32_t kChunkSize = 128;

    Record& At(std::uint32_t index) const { return chunks_[index / kChunkSize][index % kChunkSize]; }
    std::uint32_t Allocate();
    void Grow();  // one more chunk of free records
    void Step(Record& r, double now);
    void TakeFromValue(Record& r);
    void Apply(Record& r, float fraction);
    static void Finish(Record& r);
    void Release(std::uint32_t index);

    Runtime* runtime_ = nullptr;
    std::vector<std::unique_ptr<Record[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;  // creation order
};

}  // namespace engine
