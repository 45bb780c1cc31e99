/*
 * Turns finger touches into squashed cards and taps for one card group. Each frame Update walks
 * the touches: a beginning one claims a slot in presses_ and squashes the card under it, an ending
 * one frees the slot and passes the card now under the finger to the group's CardClicked. The
 * slots serve only the visual squash; whether a tap counts is decided by the group. The group also
 * switches this component on and off, and OnDisable then clears every press.
 */
#include "game/minigames/mg09/card_touch_controller.h"

#include <nlohmann/json.hpp>

#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/minigames/mg09/card_shape_group_component.h"
#include "game/shared/touch/screen_hit.h"

namespace minigames::mg09 {

void CardTouchController::Awake() {
    engine::Runtime& rt = engine::Runtime::Current();
    // Taken once at startup: if there is no event system at this moment, Update never asks whether
    // a touch is over the UI.
    isCurrentEventSystemNotNull = engine::EventSystem::Current() != nullptr;
    if (!mainCamera) mainCamera = engine::Camera::Main();
    mobile = rt.Input().IsMobilePlatform();
    rt.Input().SetMultiTouchEnabled(true);
}

engine::SceneObject* CardTouchController::CardAt(engine::Vec2 screen) const {
    // Falls back to the main camera on each call, for the case that none existed yet in Awake.
    engine::Camera* cam = mainCamera ? mainCamera : engine::Camera::Main();
    if (!cam) return nullptr;
    engine::Collider2D* hit = shared::touch_manager::ColliderAtScreenPoint(*cam, screen);
    if (!hit) return nullptr;
    engine::SceneObject& obj = hit->Object();
    // Only the collider found at the point is considered, so an untagged object lying over a card
    // blocks the touch instead of letting it through.
    return obj.Tag() == kCardTag ? &obj : nullptr;
}

void CardTouchController::Update() {
    engine::Runtime& rt = engine::Runtime::Current();
    const auto& touches = rt.Input().Touches();
    if (touches.empty()) return;
    if (isCurrentEventSystemNotNull)
        if (engine::EventSystem* events = engine::EventSystem::Current())
            if (events->IsPointerOverGameObject()) return;
    // Held in a local because after a tap this component may be gone, and its own members could
    // then no longer be read.
    engine::Liveness alive = LivenessFlag();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const engine::Touch& t = touches[i];
        switch (t.phase) {
            case engine::TouchPhase::Began:
                if (engine::SceneObject* card = CardAt(t.position)) PressCard(t.fingerId, card);
                break;
            case engine::TouchPhase::Ended:
                // The release comes before the tap, while this component surely still exists, and
                // happens even if the finger ends over no card. A finger that begins on card A and
                // ends on card B restores A and clicks B.
                ReleaseCard(t.fingerId);
                if (engine::SceneObject* card = CardAt(t.position))
                    if (cardShapeGroupComponent) cardShapeGroupComponent->CardClicked(card);
                break;
            case engine::TouchPhase::Canceled:
                ReleaseCard(t.fingerId);  // the system took the finger away: no tap
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                break;
        }
        // A tap may solve the group, whose owner may then remove it.
        if (!*alive) return;
    }
}

// Restores every squashed card and empties the slots. A finger still down at that time finds no
// slot when it lifts, so its ReleaseCard does nothing.
void CardTouchController::OnDisable() {
    for (Press& p : presses_) {
        SetPressed(p.card.Get(), false);
        p = Press{};
    }
    touchBeganGameObject = {};
}

void CardTouchController::PressCard(int fingerId, engine::SceneObject* card) {
    // Frees what this finger may still hold, so that a finger id never occupies two slots.
    ReleaseCard(fingerId);
    Press* slot = nullptr;
    for (Press& p : presses_)
        if (!p.card) {
            slot = &p;
            break;
        }
    if (!slot) return;  // more fingers than a hand has: the press is not shown
    slot->fingerId = fingerId;
    slot->card = engine::Ref<engine::SceneObject>(card);
    touchBeganGameObject = slot->card;
    SetPressed(card, true);
}

// Does nothing for a finger without a slot, such as one that began off the cards or found all ten
// slots taken; its tap is still handled by Update.
void CardTouchController::ReleaseCard(int fingerId) {
    for (Press& p : presses_) {
        if (!p.card || p.fingerId != fingerId) continue;
        engine::SceneObject* card = p.card.Get();
        // The slot is emptied before the others are searched, or the finger would count as still
        // holding its own card. With two fingers on one card, lifting the first leaves it at 0.97
        // and lifting the second returns it to 1.
        p = Press{};
        // The card stays squashed while another finger still presses it.
        bool held = false;
        for (const Press& other : presses_) held |= other.card && other.card.Get() == card;
        if (!held) SetPressed(card, false);
        if (touchBeganGameObject.Get() == card && !held) touchBeganGameObject = {};
        return;
    }
}

void CardTouchController::SetPressed(engine::SceneObject* card, bool pressed) {
    // Accepts null and objects without the two levels of children, so callers can pass a
    // reference's content unchecked.
    if (!card || card->ChildCount() == 0 || card->Child(0)->ChildCount() == 0) return;
    card->Child(0)->Child(0)->transform.SetLocalScale(pressed ? kPressedScale : 1.0f);
}

// Counts occupied slots, so two fingers on the same card give 2.
int CardTouchController::PressedCount() const {
    int n = 0;
    for (const Press& p : presses_) n += p.card ? 1 : 0;
    return n;
}

void CardTouchController::Describe(nlohmann::json& fields) const {
    fields["pressed"] = PressedCount();
    fields["eventSystemAtStart"] = isCurrentEventSystemNotNull;
}

}  // namespace minigames::mg09
