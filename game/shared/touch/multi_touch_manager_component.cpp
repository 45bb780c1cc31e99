/*
 * Turns each frame's touches into drag calls on items, with `active_` as the memory between frames
 * of which finger holds what. Update passes every touch to HandleTouch, which first looks the
 * finger up in that list. A finger found there goes straight to its item; otherwise the hit object
 * must pass the tag, active and list checks before a pair is made. The lookups are linear scans
 * over short lists.
 */
#include "game/shared/touch/multi_touch_manager_component.h"

#include <nlohmann/json.hpp>

#include "engine/physics2d/collider2d.h"
#include "game/shared/touch/screen_hit.h"

namespace minigames::shared::touch_manager {

void MultiTouchManagerComponent::Awake() {
    active_.reserve(10);
    draggableGameObjects_.reserve(16);  // lists built during play keep within it
    engine::Runtime::Current().Input().SetMultiTouchEnabled(true);
}

void MultiTouchManagerComponent::Update() {
    const auto& touches = engine::Runtime::Current().Input().Touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const engine::Touch& t = touches[i];
        HandleTouch(t.fingerId, {t.position.x, t.position.y, 0.0f}, t.phase);
    }
}

void MultiTouchManagerComponent::HandleTouch(int fingerId, engine::Vec3 screen, engine::TouchPhase phase) {
    IDraggableGameObject* held = FindActiveDraggableGameObjectByFingerId(fingerId);
    engine::Camera* cam = mainCamera ? mainCamera : engine::Camera::Main();
    if (!cam) return;
    engine::Vec3 world = cam->ScreenToWorldPoint(screen);
    // Items get points on the z = 0 plane, so a grab offset holds the item's full depth: an item
    // at z = 5 gives an offset z of 5.
    world.z = 0.0f;
    switch (phase) {
        case engine::TouchPhase::Began:
        case engine::TouchPhase::Moved: {
            // No hit test for a holding finger, so a fast move that leaves the collider behind
            // still drags the item.
            if (held) {
                held->OnDrag(world);
                return;
            }
            engine::Collider2D* hit = ColliderAtScreenPoint(*cam, {screen.x, screen.y});
            if (!hit) return;
            engine::SceneObject& touched = hit->Object();
            if (touched.Tag() != draggableGameObjectsTag || !touched.ActiveSelf()) return;
            DraggableGameObject* item = FindLinkedDraggableGameObject(&touched);
            if (!item || IsTouchedGameObjectAlreadyInActiveList(item)) return;
            // The pair exists before OnBeginDrag runs, so a hook that drops this item from the
            // active list finds it there. The first OnDrag comes with the finger's next event.
            active_.push_back({fingerId, item});
            item->OnBeginDrag(world);
            return;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // A touch the system cancels (a call, a gesture of the system) ends the drag like a
            // lift, so the item is dropped and judged rather than left held by a finger that is gone.
            if (held) {
                // Unpaired first, so the release hook sees the item as free and may change the
                // list; `held` is a copied pointer and outlives the erased pair.
                RemoveFromActiveDraggableGameObjectsByFingerId(fingerId);
                held->OnEndDrag(world);
            }
            return;
        case engine::TouchPhase::Stationary:
            return;
    }
}

DraggableGameObject* MultiTouchManagerComponent::FindLinkedDraggableGameObject(
    const engine::SceneObject* touchedGameObject) const {
    for (DraggableGameObject* d : draggableGameObjects_)
        if (d && d->Alive() && &d->Object() == touchedGameObject) return d;
    return nullptr;
}

bool MultiTouchManagerComponent::IsTouchedGameObjectAlreadyInActiveList(
    const IDraggableGameObject* touched) const {
    for (const Pair& p : active_)
        if (p.item == touched) return true;
    return false;
}

IDraggableGameObject* MultiTouchManagerComponent::FindActiveDraggableGameObjectByFingerId(
    int fingerId) const {
    for (const Pair& p : active_)
        if (p.fingerId == fingerId) return p.item;
    return nullptr;
}

void MultiTouchManagerComponent::RemoveFromActiveDraggableGameObjectsByFingerId(int fingerId) {
    for (auto it = active_.begin(); it != active_.end(); ++it)
        if (it->fingerId == fingerId) {
            // Erasing invalidates the iterator, hence the immediate return; one match is enough,
            // as a finger is paired only while it holds nothing.
            active_.erase(it);
            return;
        }
}

void MultiTouchManagerComponent::RemoveFromActiveDraggableGameObjectsByGameObject(
    const DraggableGameObject* item) {
    for (auto it = active_.begin(); it != active_.end(); ++it)
        if (it->item == static_cast<const IDraggableGameObject*>(item)) {
            active_.erase(it);
            return;
        }
}

void MultiTouchManagerComponent::Describe(nlohmann::json& fields) const {
    fields["tag"] = draggableGameObjectsTag;
    fields["draggable"] = draggableGameObjects_.size();
    // Starts as an array so that no held items gives [] rather than null; ids follow pick-up
    // order, such as [2, 0].
    nlohmann::json pairs = nlohmann::json::array();
    for (const Pair& p : active_) pairs.push_back(p.fingerId);
    fields["heldByFingers"] = pairs;
}

}  // namespace minigames::shared::touch_manager
