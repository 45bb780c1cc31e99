#pragma once

#include <cstdint>
#include "engine/core/callback.h"

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class TweenManager;

// Refers to one started tween; cheap to copy and to keep in a field. Every call is a no-op (and
// IsActive is false) once the tween has completed or been killed, or for a default handle.
// Actions are Callbacks, so setting one in the middle of play allocates nothing.
// The setters return the handle so that they chain:
//   Tween::MoveX(obj, 5.0f, 1.5f).SetEase(Ease::InOutSine).SetDelay(0.2f).OnComplete([] { ... });
class TweenHandle {
  public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // A custom ease: the curve maps normalised time (0 to 1) to the fraction of the way.
    TweenHandle& SetEase(const AnimationCurve& curve);
    // Seconds of game time between creation and the tween's start.
    TweenHandle& SetDelay(float seconds);
    // Back shapes: the overshoot (default 1.70158). Elastic shapes: the amplitude (default 1, values
    // below 1 act as 1, and large or infinite ones are capped; see EaseParams).
    TweenHandle& SetOvershoot(float overshoot);
    // Elastic shapes: the period in normalised time (default 0.3).
    TweenHandle& SetPeriod(float period);

    // Runs once, when the delay has elapsed and the tween takes its from-value.
    TweenHandle& OnStart(Callback<void()> action);
    // Runs every frame after the value is applied: value tweens pass their current value, the
    // others the eased fraction.
    TweenHandle& OnUpdate(Callback<void(float)> action);
    // Runs once, after the end value has been applied.
    TweenHandle& OnComplete(Callback<void()> action);
    // Detaches the completion action; the tween runs on to its end.
    void ClearOnComplete();

    // Stops the tween where it is; its start, update and completion actions never run.
    void Kill();
    // True while the tween is in its delay or running.
    bool IsActive() const;
    // Forgets the tween (the tween itself runs on).
    void Reset() { *this = TweenHandle(); }

  private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
