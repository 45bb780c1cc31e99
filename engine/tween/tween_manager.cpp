/*
 * Advances pooled tween records against game time and writes their eased values to transforms,
 * sprites and cameras. Spawn takes a record from the free list and appends its index to active_;
 * Tick then passes live records to Step, which takes the from-value, applies the eased one and
 * runs the actions. Ending a tween only marks its record Finished, and Tick's last pass returns it
 * to the free list. Handles reach a record through Find, which turns calls on ended tweens into
 * no-ops. Chunks are never moved, so record references stay valid while actions start more tweens.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

Vec3 Bezier(const Vec3 p[4], float u) {
    float v = 1.0f - u;
    return p[0] * (v * v * v) + p[1] * (3.0f * v * v * u) + p[2] * (3.0f * v * u * u) + p[3] * (u * u * u);
}

// The point at `fraction` of the path's length (outside [0, 1] the cubic is extended).
Vec3 PathPoint(const TweenManager::Record& r, float fraction) {
    constexpr int n = TweenManager::kPathSamples;
    float total = r.arc[n];
    // The ends return the control points themselves; fractions beyond them come from eases that
    // overshoot, and bypass the table, which covers only 0 to 1.
    if (fraction <= 0.0f) return fraction == 0.0f ? r.path[0] : Bezier(r.path, fraction);
    if (fraction >= 1.0f) return fraction == 1.0f ? r.path[3] : Bezier(r.path, fraction);
    if (total <= 0.0f) return Bezier(r.path, fraction);
    float s = fraction * total;
    const float* hi = std::lower_bound(r.arc, r.arc + n + 1, s);
    // Picks the sample interval that holds s. With total 10 and fraction 0.5, s is 5; if arc[30]
    // is 4.8 and arc[31] is 5.2, i is 30, local is 0.5 and the curve parameter is 30.5 / 64, about
    // 0.477. The clamp keeps i + 1 inside the table.
    int i = std::clamp(static_cast<int>(hi - r.arc) - 1, 0, n - 1);
    float span = r.arc[i + 1] - r.arc[i];
    float local = span > 0.0f ? (s - r.arc[i]) / span : 0.0f;
    return Bezier(r.path, (static_cast<float>(i) + local) / static_cast<float>(n));
}

// Negative, NaN and infinite times become 0, which Step treats as no delay or an immediate end.
float SafeTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace

TweenManager::TweenManager() : runtime_(&Runtime::Current()) {
    free_.reserve(kChunkSize * 8);
    active_.reserve(kChunkSize * 8);
    chunks_.reserve(8);
    // Two chunks up front: a busy scene's tweens fit without a new chunk in the middle of play.
    for (int i = 0; i < 2; ++i) Grow();
    std::sort(free_.begin(), free_.end(), std::greater<>());  // record 0 is handed out first
    runtime_->AddModule(this, 0);
}

TweenManager::~TweenManager() {
    runtime_->RemoveModule(this);
}

TweenManager& TweenManager::Get() {
    return Runtime::Current().Service<TweenManager>();
}

void TweenManager::Grow() {
    // Taken before the push, so it is the first index of the new chunk: 256 for the third.
    auto base = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
    chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
    // A custom ease is copied into its record: room for a usual curve's keys.
    for (std::uint32_t i = 0; i < kChunkSize; ++i) chunks_.back()[i].curve.Reserve(8);
    for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
}

std::uint32_t TweenManager::Allocate() {
    if (free_.empty()) Grow();
    std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
}

// Resets the record for reuse, except for the curve and path data, which count only with useCurve
// or the Path kind. The generation is kept, so handles from earlier uses stay invalid.
TweenManager::Record& TweenManager::Spawn(TweenKind kind, SceneObject* target, float duration,
                                          TweenHandle& handle) {
    std::uint32_t index = Allocate();
    Record& r = At(index);
    r.state = Record::State::Waiting;
    r.kind = kind;
    // Kept apart from the Ref so that Step can tell a target that has died from one that was never
    // given.
    r.hasTarget = target != nullptr;
    r.target = Ref<SceneObject>(target);
    r.hasComponent = false;
    r.component.Reset();
    r.createdAt = runtime_->Time();
    r.delay = 0.0f;
    r.duration = SafeTime(duration);
    r.ease = Ease::Linear;
    r.params = EaseParams{};
    r.useCurve = false;
    r.from = r.to = Vec3{};
    active_.push_back(index);
    handle = TweenHandle(this, index, r.generation);
    return r;
}

TweenManager::Record* TweenManager::Find(const TweenHandle& handle) {
    if (handle.manager_ != this || handle.index_ >= chunks_.size() * kChunkSize) return nullptr;
    Record& r = At(handle.index_);
    if (r.generation != handle.generation_) return nullptr;
    if (r.state != Record::State::Waiting && r.state != Record::State::Running) return nullptr;
    return &r;
}

void TweenManager::Finish(Record& r) {
    // The record stays out of the free list until the end of the next tick, so an action of it that
    // is still running is never overwritten.
    r.state = Record::State::Finished;
    // Invalidates every copy of the handle at once, and tells a Step in progress that its tween
    // was killed by an action.
    ++r.generation;
}

void TweenManager::Release(std::uint32_t index) {
    Record& r = At(index);
    r.state = Record::State::Free;
    r.target.Reset();
    r.component.Reset();
    r.onStart = nullptr;
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    // Last, because destroying the captures above may start tweens, and those must not be given
    // this record while it is being cleared.
    free_.push_back(index);
}

void TweenManager::Kill(const TweenHandle& handle) {
    if (Record* r = Find(handle)) Finish(*r);
}

// Only marks records and leaves active_ as it is, so an action may call it in the middle of Tick's
// loop.
void TweenManager::KillAll(const SceneObject* obj) {
    if (!obj) return;
    for (std::uint32_t index : active_) {
        Record& r = At(index);
        if (r.hasTarget && r.target.Raw() == obj &&
            (r.state == Record::State::Waiting || r.state == Record::State::Running))
            Finish(r);
    }
}

bool TweenManager::IsTweening(const SceneObject* obj) const {
    if (!obj) return false;
    for (std::uint32_t index : active_) {
        const Record& r = At(index);
        // A dead target's tweens stay marked live until their next Step, hence the Alive test.
        if (r.hasTarget && r.target.Raw() == obj && r.target.Alive() &&
            (r.state == Record::State::Waiting || r.state == Record::State::Running))
            return true;
    }
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (std::uint32_t index : active_) {
        const Record& r = At(index);
        if (r.state == Record::State::Waiting || r.state == Record::State::Running) ++n;
    }
    return n;
}

// Adds up the straight distances between 65 points at equal parameter steps. The sums do not
// decrease, which PathPoint's binary search needs; path must be filled in first.
void TweenManager::PreparePath(Record& r) {
    r.arc[0] = 0.0f;
    Vec3 prev = r.path[0];
    for (int i = 1; i <= kPathSamples; ++i) {
        Vec3 p = Bezier(r.path, static_cast<float>(i) / static_cast<float>(kPathSamples));
        r.arc[i] = r.arc[i - 1] + Vec3::Distance(prev, p);
        prev = p;
    }
}

// Step calls this once, with a target known to be alive. Single-number kinds keep their value in
// from.x, whichever axis it belongs to, so that Apply can use one interpolation for them.
void TweenManager::TakeFromValue(Record& r) {
    SceneObject* o = r.target.Get();
    switch (r.kind) {
        case TweenKind::Move:
            r.from = o->transform.Position();
            break;
        case TweenKind::MoveLocal:
            r.from = o->transform.LocalPosition();
            break;
        case TweenKind::MoveX:
            r.from.x = o->transform.Position().x;
            break;
        case TweenKind::MoveY:
            r.from.x = o->transform.Position().y;
            break;
        case TweenKind::MoveLocalX:
            r.from.x = o->transform.LocalPosition().x;
            break;
        case TweenKind::MoveLocalY:
            r.from.x = o->transform.LocalPosition().y;
            break;
        case TweenKind::Scale:
            r.from = o->transform.LocalScale();
            break;
        case TweenKind::Alpha:
            if (r.hasComponent) r.from.x = static_cast<SpriteRenderer*>(r.component.Get())->color.a;
            break;
        case TweenKind::FieldOfView:
            if (r.hasComponent) r.from.x = static_cast<Camera*>(r.component.Get())->fieldOfView;
            break;
        case TweenKind::Value:
        case TweenKind::Path:
            break;
    }
}

void TweenManager::Apply(Record& r, float e) {
    SceneObject* o = r.target.Get();
    float x = Lerp(r.from.x, r.to.x, e);
    switch (r.kind) {
        case TweenKind::Move:
            o->transform.SetPosition(Vec3::Lerp(r.from, r.to, e));
            break;
        case TweenKind::MoveLocal:
            o->transform.SetLocalPosition(Vec3::Lerp(r.from, r.to, e));
            break;
        case TweenKind::MoveX:
            o->transform.SetPositionX(x);
            break;
        case TweenKind::MoveY:
            o->transform.SetPositionY(x);
            break;
        case TweenKind::MoveLocalX: {
            // Read afresh each time, so a MoveLocalX and a MoveLocalY on one object can run
            // together without undoing each other.
            Vec3 p = o->transform.LocalPosition();
            p.x = x;
            o->transform.SetLocalPosition(p);
            break;
        }
        case TweenKind::MoveLocalY: {
            Vec3 p = o->transform.LocalPosition();
            p.y = x;
            o->transform.SetLocalPosition(p);
            break;
        }
        case TweenKind::Scale:
            o->transform.SetLocalScale(Vec3::Lerp(r.from, r.to, e));
            break;
        case TweenKind::Alpha:
            if (r.hasComponent) static_cast<SpriteRenderer*>(r.component.Get())->color.a = x;
            break;
        case TweenKind::FieldOfView:
            if (r.hasComponent) static_cast<Camera*>(r.component.Get())->fieldOfView = x;
            break;
        case TweenKind::Value:
            break;
        case TweenKind::Path:
            o->transform.SetPosition(PathPoint(r, e));
            break;
    }
}

void TweenManager::Step(Record& r, double now) {
    // The thing a tween writes may go at any time, also from one of its own actions: it then ends
    // silently.
    auto gone = [&r] {
        return (r.hasTarget && !r.target.Alive()) || (r.hasComponent && !r.component.Alive());
    };
    if (gone()) {
        Finish(r);
        return;
    }
    // Subtracted as double before narrowing, so precision does not fade as game time grows.
    auto elapsed = static_cast<float>(now - r.createdAt);
    if (elapsed < r.delay) return;
    std::uint32_t generation = r.generation;
    if (r.state == Record::State::Waiting) {
        r.state = Record::State::Running;
        // Before the start action, so a move made by that action does not change the from-value.
        if (r.hasTarget) TakeFromValue(r);
        if (r.onStart) {
            auto action = std::move(r.onStart);
            r.onStart = nullptr;
            action();
            if (r.generation != generation) return;  // killed by its own start action
            if (gone()) {
                Finish(r);
                return;
            }
        }
    }
    // Created at 10.0 with delay 0.2 and duration 1.5, at time 10.95 the elapsed time is 0.95 and
    // t is 0.75 / 1.5 = 0.5.
    float t = r.duration > 0.0f ? Clamp01((elapsed - r.delay) / r.duration) : 1.0f;
    bool done = t >= 1.0f;
    // The last step uses exactly 1, so the tween lands on its end value even if a custom curve
    // ends elsewhere.
    float e = done ? 1.0f : (r.useCurve ? r.curve.Evaluate(t) : EaseValue(r.ease, t, r.params));
    // A NaN or infinite ease result falls back to the from-value for this frame.
    if (!std::isfinite(e)) e = done ? 1.0f : 0.0f;
    if (r.hasTarget) Apply(r, e);
    if (r.onUpdate) {
        r.onUpdate(r.kind == TweenKind::Value ? Lerp(r.from.x, r.to.x, e) : e);
        if (r.generation != generation) return;
        if (gone()) {
            Finish(r);
            return;
        }
    }
    if (!done) return;
    // Ended before the completion action runs: in that action the handle is already inactive and
    // IsTweening no longer counts this tween.
    Finish(r);
    if (r.onComplete) {
        auto action = std::move(r.onComplete);
        r.onComplete = nullptr;
        action();
    }
}

void TweenManager::Tick(float) {
    double now = runtime_->Time();
    // Tweens created by actions during this pass join it at once (their clock reads 0).
    for (std::size_t i = 0; i < active_.size(); ++i) {
        Record& r = At(active_[i]);
        if (r.state == Record::State::Waiting || r.state == Record::State::Running) Step(r, now);
    }
    // Finished records go back to the pool. By index: releasing an action runs its captures'
    // destructors, which may start tweens.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        std::uint32_t index = active_[i];
        if (At(index).state == Record::State::Finished)
            Release(index);
        else
            active_[kept++] = index;
    }
    active_.resize(kept);
}

// ---------------------------------------------------------------- handle

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* r = manager_ ? manager_->Find(*this) : nullptr) {
        r->ease = ease;
        r->useCurve = false;
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
    if (auto* r = manager_ ? manager_->Find(*this) : nullptr) {
        r->curve = curve;
        // An empty curve has nothing to evaluate, so the named ease stays in use.
        r->useCurve = !curve.Empty();
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Step compares the delay on each tick, so changing it on a running tween shifts its progress.
    if (auto* r = manager_ ? manager_->Find(*this) : nullptr) r->delay = SafeTime(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetOvershoot(float overshoot) {
    if (auto* r = manager_ ? manager_->Find(*this) : nullptr) r->params.overshoot = overshoot;
    return *this;
}

TweenHandle& TweenHandle::SetPeriod(float period) {
    if (auto* r = manager_ ? manager_->Find(*this) : nullptr) r->params.period = period;
    return *this;
}

TweenHandle& TweenHandle::OnStart(Callback<void()> action) {
    // Has an effect only before the start, since Step reads this action when leaving the waiting
    // state.
    if (auto* r = manager_ ? manager_->Find(*this) : nullptr) r->onStart = std::move(action);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(Callback<void(float)> action) {
    if (auto* r = manager_ ? manager_->Find(*this) : nullptr) r->onUpdate = std::move(action);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Callback<void()> action) {
    if (auto* r = manager_ ? manager_->Find(*this) : nullptr) r->onComplete = std::move(action);
    return *this;
}

void TweenHandle::ClearOnComplete() {
    if (auto* r = manager_ ? manager_->Find(*this) : nullptr) r->onComplete = nullptr;
}

void TweenHandle::Kill() {
    if (manager_) manager_->Kill(*this);
}

bool TweenHandle::IsActive() const {
    return manager_ && manager_->Find(*this) != nullptr;
}

}  // namespace engine
