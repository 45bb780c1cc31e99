#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Camera;
class SceneObject;
class SpriteRenderer;

// Starting, cancelling and querying tweens of the current runtime. Every tween has a target object:
// Tween::Kill(obj) and Tween::IsTweening(obj) find tweens by it. From-values are read when the
// tween starts (after its delay). The default ease is linear. A null target gives an inactive handle
// (except for Value and Timer, whose target may be null: such a tween is only stopped by its handle).
class Tween {
  public:
    Tween() = delete;

    // World position, all three axes.
    static TweenHandle Move(SceneObject* obj, Vec3 to, float duration);
    static TweenHandle MoveLocal(SceneObject* obj, Vec3 to, float duration);
    static TweenHandle MoveX(SceneObject* obj, float x, float duration);
    static TweenHandle MoveY(SceneObject* obj, float y, float duration);
    static TweenHandle MoveLocalX(SceneObject* obj, float x, float duration);
    static TweenHandle MoveLocalY(SceneObject* obj, float y, float duration);
    // Local scale; the float form scales all three axes alike.
    static TweenHandle Scale(SceneObject* obj, Vec3 to, float duration);
    static TweenHandle Scale(SceneObject* obj, float to, float duration);
    // The sprite's colour alpha (r, g and b are kept). The object form uses its first sprite
    // renderer; without one the tween only times (and still runs its actions).
    static TweenHandle Alpha(SpriteRenderer* sprite, float to, float duration);
    static TweenHandle Alpha(SceneObject* obj, float to, float duration);
    // The camera's field of view (stored also by orthographic cameras).
    static TweenHandle FieldOfView(Camera* camera, float to, float duration);
    // A float from `from` to `to`, handed to `onUpdate` each frame; the target is what cancels it.
    static TweenHandle Value(SceneObject* target, float from, float to, float duration,
                             Callback<void(float)> onUpdate = {});
    // A value tween without an update action: its completion action runs `duration` later.
    static TweenHandle Timer(SceneObject* target, float duration);
    // The world position along one cubic Bezier (start, c1, c2, end) at even speed: the eased
    // fraction is the fraction of the curve's length travelled.
    static TweenHandle Path(SceneObject* obj, Vec3 start, Vec3 c1, Vec3 c2, Vec3 end, float duration);

    // Kills every tween of obj, running or in its delay; none of their actions run after this.
    static void Kill(SceneObject* obj);
    // True while any tween of obj is running or in its delay.
    static bool IsTweening(SceneObject* obj);
};

}  // namespace engine
