/*
 * Turns the frame's touches or mouse into pointer-down, up and click calls on interface objects.
 * ProcessFrame does its work once per frame, for whichever caller asks first: it raycasts the
 * pointers, ends the presses of vanished fingers, then dispatches each pointer. A press remembers
 * the object that took the down, and EndPress sends the up and perhaps the click to that same
 * object. Only the most recently enabled system handles pointers; the pointer queries forward to
 * it.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
PointerHandler* AsHandler(Component* c) {
    if (!c || !c->Alive() || !c->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}
}  // namespace

SceneObject* FindPointerHandlerObject(const Graphic* hit) {
    if (!hit) return nullptr;
    // Climbs from the hit graphic to the nearest object with an active handler, so a label inside
    // a button leads to the button; the canvas object is the last one tried.
    for (SceneObject* o = &hit->Object(); o; o = o->Parent()) {
        for (auto& c : o->Components())
            if (AsHandler(c.get())) return o;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

EventSystem* EventSystem::Current() {
    if (!Runtime::CurrentOrNull()) return nullptr;
    auto& all = UiSystem::Get().eventSystems;
    return all.empty() ? nullptr : all.back();
}

void EventSystem::Awake() {
    pointers_.reserve(16);
    presses_.reserve(16);
    handlers_.reserve(8);
}

void EventSystem::OnEnable() {
    UiSystem::Get().eventSystems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(UiSystem::Get().eventSystems, this);
    // Dropped without sending an up event.
    presses_.clear();
    pointers_.clear();  // a frame already handled is not handled again if it comes back
}

void EventSystem::ProcessFrame() {
    Runtime& rt = Runtime::Current();
    if (Current() != this) return;  // only the current event system handles pointers
    if (processedOnce_ && processedFrame_ == rt.FrameCount()) return;
    // Set before dispatching, so a handler that asks IsPointerOverGameObject gets this frame's
    // pointers and does not start the pass again.
    processedOnce_ = true;
    processedFrame_ = rt.FrameCount();

    // Gather the frame's pointers and what each is over, before anything reacts.
    pointers_.clear();
    const InputState& in = rt.Input();
    for (const Touch& t : in.Touches()) {
        Pointer p;
        p.id = t.fingerId;
        p.position = t.position;
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended;
        p.canceled = t.phase == TouchPhase::Canceled;
        pointers_.push_back(p);
    }
    // The mouse stands in only when no touch is reported and the platform is not mobile.
    if (pointers_.empty() && !in.IsMobilePlatform()) {
        Pointer p;
        p.id = kMousePointerId;
        p.position = in.MousePosition();
        p.down = in.MouseButtonDown();
        p.up = in.MouseButtonUp();
        pointers_.push_back(p);
    }
    UiSystem& ui = UiSystem::Get();
    for (Pointer& p : pointers_) {
        p.hit = ui.Raycast(p.position);
        p.over = static_cast<bool>(p.hit);
    }
    // A finger that is no longer reported has lifted unseen: its press ends without a click.
    for (std::size_t i = 0; i < presses_.size();) {
        int id = presses_[i].id;
        // The mouse counts as reported even when touches keep it out of pointers_.
        bool reported = id == kMousePointerId || std::any_of(pointers_.begin(), pointers_.end(),
                                                             [&](const Pointer& p) { return p.id == id; });
        if (reported) {
            ++i;
            continue;
        }
        Pointer lost;
        lost.id = id;
        // Erases entry i, so the index stays and next reads the entry that moved into its place.
        EndPress(lost, false);
    }

    // Then dispatch, pointer by pointer in report order (press before release for the mouse).
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        // A copy, since a handler may disable this system and OnDisable clears pointers_.
        Pointer p = pointers_[i];
        if (p.down) {
            EndPress(p, false);  // a finger id reused before its end was seen
            if (SceneObject* target = FindPointerHandlerObject(p.hit.Get())) {
                // Recorded before the down is sent, so IsPressing is already true inside the
                // handler.
                presses_.push_back({p.id, Ref<SceneObject>(target)});
                Send(target, Kind::Down, p);
            }
        }
        if (p.up || p.canceled) EndPress(p, p.up);
        if (!Alive() || !IsActiveAndEnabled()) break;
    }
}

void EventSystem::EndPress(const Pointer& p, bool released) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& pr) { return pr.id == p.id; });
    if (it == presses_.end()) return;
    Ref<SceneObject> target = it->target;
    // Erased first, because the handlers called below may change presses_ and invalidate the
    // iterator.
    presses_.erase(it);
    SceneObject* t = target.Get();
    if (!t) return;
    Send(t, Kind::Up, p);
    // A click needs a real release, a target that survived the up, and a release point leading to
    // the same object; pressing a button's label and releasing on its icon still counts.
    if (released && target.Get() && FindPointerHandlerObject(p.hit.Get()) == t) Send(t, Kind::Click, p);
}

void EventSystem::Send(SceneObject* target, Kind kind, const Pointer& p) {
    handlers_.clear();
    // Collected as Refs before any call, because a handler may add, remove or disable components;
    // each is checked again just before its turn.
    for (auto& c : target->Components())
        if (AsHandler(c.get())) handlers_.push_back(Ref<Component>(c.get()));
    PointerEventData e{p.id, p.position};
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        PointerHandler* h = AsHandler(handlers_[i].Get());
        if (!h) continue;
        switch (kind) {
            case Kind::Down:
                h->OnPointerDown(e);
                break;
            case Kind::Up:
                h->OnPointerUp(e);
                break;
            case Kind::Click:
                h->OnPointerClick(e);
                break;
        }
    }
    handlers_.clear();
}

bool EventSystem::IsPointerOverGameObject() {
    EventSystem* current = Current();
    if (current && current != this) return current->IsPointerOverGameObject();
    ProcessFrame();
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.over; });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    EventSystem* current = Current();
    if (current && current != this) return current->IsPointerOverGameObject(pointerId);
    ProcessFrame();
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.over;
    return false;
}

Graphic* EventSystem::PointerTarget(int pointerId) {
    EventSystem* current = Current();
    if (current && current != this) return current->PointerTarget(pointerId);
    ProcessFrame();
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.hit.Get();
    return nullptr;
}

bool EventSystem::IsPressing(const SceneObject& handlerObject) const {
    // Compares the object that took the press, not the graphic that was hit.
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& pr) { return pr.target.Get() == &handlerObject; });
}

void EventSystem::Describe(nlohmann::json& f) const {
    f["current"] = Current() == this;
    f["pointers"] = pointers_.size();
    f["pointerOver"] =
        std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.over; });
    f["presses"] = presses_.size();
}

}  // namespace engine
