/*
 * Turns tween requests into records spawned in the shared TweenManager and hands back handles to
 * them. Most calls go through Start, which checks the object and stores the target value; calls
 * needing more data then find the new record by its handle and complete it. Value spawns directly,
 * since it also accepts a null target. A rejected request logs a warning and returns a default
 * handle.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// The text in what only names the calling function in the warning.
TweenHandle Start(TweenKind kind, SceneObject* obj, Vec3 to, float duration, const char* what) {
    TweenHandle handle;
    if (!obj || !obj->Alive()) {
        Log::Warning(std::string("Tween::") + what + ": the target object is missing or destroyed");
        return handle;
    }
    // Spawn fills in the handle and returns the new record, whose target is set at once. The
    // starting value is not set here.
    TweenManager::Get().Spawn(kind, obj, duration, handle).to = to;
    return handle;
}

}  // namespace

TweenHandle Tween::Move(SceneObject* obj, Vec3 to, float duration) {
    return Start(TweenKind::Move, obj, to, duration, "Move");
}
TweenHandle Tween::MoveLocal(SceneObject* obj, Vec3 to, float duration) {
    return Start(TweenKind::MoveLocal, obj, to, duration, "MoveLocal");
}
TweenHandle Tween::MoveX(SceneObject* obj, float x, float duration) {
    return Start(TweenKind::MoveX, obj, {x, 0.0f, 0.0f}, duration, "MoveX");
}
TweenHandle Tween::MoveY(SceneObject* obj, float y, float duration) {
    // Single-number targets travel in the x component, even for a move along y.
    return Start(TweenKind::MoveY, obj, {y, 0.0f, 0.0f}, duration, "MoveY");
}
TweenHandle Tween::MoveLocalX(SceneObject* obj, float x, float duration) {
    return Start(TweenKind::MoveLocalX, obj, {x, 0.0f, 0.0f}, duration, "MoveLocalX");
}
TweenHandle Tween::MoveLocalY(SceneObject* obj, float y, float duration) {
    return Start(TweenKind::MoveLocalY, obj, {y, 0.0f, 0.0f}, duration, "MoveLocalY");
}
TweenHandle Tween::Scale(SceneObject* obj, Vec3 to, float duration) {
    return Start(TweenKind::Scale, obj, to, duration, "Scale");
}
TweenHandle Tween::Scale(SceneObject* obj, float to, float duration) {
    return Start(TweenKind::Scale, obj, {to, to, to}, duration, "Scale");
}

TweenHandle Tween::Alpha(SpriteRenderer* sprite, float to, float duration) {
    if (!sprite || !sprite->Alive()) {
        Log::Warning("Tween::Alpha: the sprite renderer is missing or destroyed");
        return {};
    }
    TweenHandle handle = Start(TweenKind::Alpha, &sprite->Object(), {to, 0.0f, 0.0f}, duration, "Alpha");
    // Start returns only a handle, so the record is looked up again to attach the renderer. The
    // check covers the case where the owning object was rejected and nothing was spawned.
    if (auto* r = TweenManager::Get().Find(handle)) {
        r->component = Ref<Component>(sprite);
        r->hasComponent = true;
    }
    return handle;
}

TweenHandle Tween::Alpha(SceneObject* obj, float to, float duration) {
    // A live object with a renderer is forwarded to the overload above, which ties the tween to
    // that component.
    if (obj && obj->Alive())
        if (auto* sprite = obj->GetComponent<SpriteRenderer>()) return Alpha(sprite, to, duration);
    // Null gets no message here because Start logs one. For a live object the tween is still
    // spawned, but its component and hasComponent stay unset.
    if (obj) Log::Warning("Tween::Alpha: '" + obj->Name() + "' has no sprite renderer; the tween only times");
    return Start(TweenKind::Alpha, obj, {to, 0.0f, 0.0f}, duration, "Alpha");
}

TweenHandle Tween::FieldOfView(Camera* camera, float to, float duration) {
    if (!camera || !camera->Alive()) {
        Log::Warning("Tween::FieldOfView: the camera is missing or destroyed");
        return {};
    }
    TweenHandle handle =
        Start(TweenKind::FieldOfView, &camera->Object(), {to, 0.0f, 0.0f}, duration, "FieldOfView");
    // Same completion step as in Alpha: the camera is attached only if Start spawned a record.
    if (auto* r = TweenManager::Get().Find(handle)) {
        r->component = Ref<Component>(camera);
        r->hasComponent = true;
    }
    return handle;
}

TweenHandle Tween::Value(SceneObject* target, float from, float to, float duration,
                         Callback<void(float)> onUpdate) {
    TweenHandle handle;
    // Null is allowed and means a tween without a target object; only a destroyed target is
    // refused. Start would reject both.
    if (target && !target->Alive()) {
        Log::Warning("Tween::Value: the target object is destroyed");
        return handle;
    }
    auto& r = TweenManager::Get().Spawn(TweenKind::Value, target, duration, handle);
    // Unlike the calls that go through Start, the caller supplies the starting value, so both ends
    // are written here.
    r.from = {from, 0.0f, 0.0f};
    r.to = {to, 0.0f, 0.0f};
    r.onUpdate = std::move(onUpdate);
    return handle;
}

TweenHandle Tween::Timer(SceneObject* target, float duration) {
    // A value tween from 0 to 1 with no callback passed, so a null target is accepted here too.
    return Value(target, 0.0f, 1.0f, duration);
}

TweenHandle Tween::Path(SceneObject* obj, Vec3 start, Vec3 c1, Vec3 c2, Vec3 end, float duration) {
    // The end point serves both as the record's target and as the last path point.
    TweenHandle handle = Start(TweenKind::Path, obj, end, duration, "Path");
    if (auto* r = TweenManager::Get().Find(handle)) {
        r->path[0] = start;
        r->path[1] = c1;
        r->path[2] = c2;
        r->path[3] = end;
        // Has to follow the four assignments, because it receives the record with its points
        // already in place.
        TweenManager::PreparePath(*r);
    }
    return handle;
}

void Tween::Kill(SceneObject* obj) {
    TweenManager::Get().KillAll(obj);
}

bool Tween::IsTweening(SceneObject* obj) {
    return TweenManager::Get().IsTweening(obj);
}

}  // namespace engine
