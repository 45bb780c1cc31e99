/*
 * Being a child of the shelf is what puts an item on the belt: Awake instantiates the items as
 * children and Update shifts every child each frame. Lifting one off therefore needs no call,
 * since Update compares the child count with the stored one, stops the belt and has SpreadEvenly
 * close the gap with tweens.
 */
#include "game/minigames/mg06/shelf_controller.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/minigames/mg06/shelf_item_controller.h"

namespace minigames::mg06 {

void ShelfController::Awake() {
    moveDirection = static_cast<int>(Object().transform.LocalScale().x);
    currentSpeed = 0.0f;
    if (shelfItemPrefab) {
        engine::Runtime& rt = engine::Runtime::Current();
        const engine::Vec3 origin = Object().transform.Position();
        for (int i = 0; i < NumberOfShelfItems; ++i) {
            // With distance 25 the offsets are 0, 5, 10, 15 and 20, signed by moveDirection, which
            // leaves an equal gap of 5 across the loop's seam.
            const float dx = distance * static_cast<float>(i * moveDirection) / NumberOfShelfItems;
            engine::SceneObject* item =
                rt.Instantiate(shelfItemPrefab, origin + engine::Vec3{dx, 0.0f, 0.0f}, &Object());
            if (auto* c = item->GetComponent<ShelfItemController>()) {
                c->SetParentShelfGameObject(&Object());
                if (c->spriteRenderer)
                    c->spriteRenderer->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
            }
        }
    }
    prevChildCount = Object().ChildCount();
    ConveyorActive = true;
}

void ShelfController::Update() {
    if (ConveyorActive) {
        // The gain is per frame, not per second: from rest, full speed takes 2.5 / 0.05 = 50
        // frames at any frame rate.
        if (currentSpeed < MoveSpeed) currentSpeed = std::min(MoveSpeed, currentSpeed + Acceleration);
        const float step =
            currentSpeed * engine::Runtime::Current().DeltaTime() * static_cast<float>(moveDirection);
        for (int i = 0; i < Object().ChildCount(); ++i) {
            engine::SceneObject* child = Object().Child(i);
            engine::Vec3 p = child->transform.Position();
            child->transform.SetPosition({p.x + step, p.y, p.z});
            if (child->transform.LocalPosition().x >= distance)
                child->transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
    } else {
        currentSpeed = 0.0f;
    }
    // Only a drop in the count triggers this. Storing the new count afterwards makes each removal
    // spread the items once.
    if (Object().ChildCount() < prevChildCount) {
        ConveyorActive = false;
        SpreadEvenly();
        prevChildCount = Object().ChildCount();
    }
}

void ShelfController::SpreadEvenly() {
    const int n = Object().ChildCount();
    if (n == 0) return;
    float target = Object().Child(0)->transform.LocalPosition().x;
    for (int i = 1; i < n; ++i) {
        // Child 0 stays put and the others are placed from it, wrapping at the loop's end. With
        // four left, distance 25 and child 0 at 20, the targets are 1.25, 7.5 and 13.75.
        target = std::fmod(target + distance / static_cast<float>(n), distance);
        engine::SceneObject* child = Object().Child(i);
        const float from = child->transform.LocalPosition().x;
        engine::Tween::Kill(child);
        engine::TweenHandle move =
            engine::Tween::MoveLocalX(child, target, kSpreadTime).SetEase(engine::Ease::OutSine);
        // Across the loop's seam it would sweep over the whole window: it travels hidden.
        if (std::fabs(target - from) > distance * 0.5f) {
            child->SetActive(false);
            engine::Ref<engine::SceneObject> ref(child);
            move.OnComplete([ref] {
                if (ref) ref->SetActive(true);
            });
        }
    }
}

void ShelfController::Describe(nlohmann::json& fields) const {
    fields["conveyorActive"] = ConveyorActive;
    PLAYMAP_DESCRIBE_MEMBERS(fields, currentSpeed, moveDirection);
    fields["items"] = Object().ChildCount();
}

}  // namespace minigames::mg06
