/*
 * Drives the number puzzle from deal to win: it deals a set of pictures, judges where each dragged
 * one ends up, and moves on to the next picture, round or ending. The touch handlers snap a
 * picture home, shake it or spring it back to the centre, and two time triggers hold the pauses in
 * between. The board picks the next picture and calls RoundComplete once none is left, which leads
 * back to PrepareNewRound. A picture's touch component stays disabled from the moment it is judged
 * until it is back at the centre or spawned again.
 */
#include "game/minigames/mg12/game_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg12/shape_to_match_component.h"
#include "game/minigames/mg12/shape_touch_component.h"
#include "game/minigames/mg12/shapes_handler_component.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"

namespace minigames::mg12 {

namespace {

// Compared with a squared distance, so it allows a gap of about 0.00001 units.
constexpr float kExactlyInPlace = 9.99999944e-11f;

}  // namespace

// Steps both delays: the pause before the next picture or round, and the wait while a wrong drop
// shakes.
void GameManager::Update() {
    validateRoundCompleteTimeTrigger.Update();
    itemToStartPositionTimeTrigger.Update();
}

void GameManager::InitializeMinigame() {
    if (!mainShapesHandlerComponent) return;
    // Done once, since each round reuses the same picture objects and changes only their sprites.
    if (multiTouchManagerComponent) {
        std::vector<shared::touch_manager::DraggableGameObject*> draggables;
        for (ShapeToMatchComponent* shape : mainShapesHandlerComponent->ShapeToMatchComponents())
            if (shape && shape->shapeTouchComponent) draggables.push_back(shape->shapeTouchComponent);
        multiTouchManagerComponent->SetDraggableGameObjects(std::move(draggables));
    }
    mainShapesHandlerComponent->ShowAllSilhouettes(false, {}, true);
    PrepareNewRound();
}

// The counter goes up when a round is dealt, not when it is solved. With four rounds, the deals
// leave it at 1, 2, 3 and 4; the fifth call sees started == 4 and ends the game.
void GameManager::PrepareNewRound() {
    if (Completed()) return;
    const int started = solvedRounds++;
    if (started >= roundsToSolve) {
        MinigameComplete();
        return;
    }
    if (!mainShapesHandlerComponent) return;
    mainShapesHandlerComponent->RandomizeShapes(visualDataConfiguration);
    engine::Ref<ShapesHandlerComponent> board(mainShapesHandlerComponent);
    // Only the first round pops its silhouettes in. Later ones appear at once, because the sponge
    // is still passing over the board. The callback brings out the first picture when the
    // silhouettes are up.
    mainShapesHandlerComponent->ShowAllSilhouettes(
        true,
        [board] {
            if (board) board->ShowNextShapeToSort();
        },
        solvedRounds > 1);
}

// After the last round the counter already equals roundsToSolve, so the sponge is skipped and
// PrepareNewRound goes straight to the ending. Without a sponge timeline the next round is dealt
// at once.
void GameManager::RoundComplete() {
    if (solvedRounds >= roundsToSolve || !spongePlayableDirector) {
        PrepareNewRound();
        return;
    }
    spongePlayableDirector->Stop();
    spongePlayableDirector->Play();
    engine::Ref<GameManager> self(this);
    // The new set is dealt before the sponge has finished: 0.65 of its 1.6 s is 1.04 s, while it
    // is on its last stroke across the board.
    validateRoundCompleteTimeTrigger.Start(kSpongeShare * spongePlayableDirector->Duration(), [self] {
        if (self) self->PrepareNewRound();
    });
}

// Shares its trigger with the sponge wait. The two follow one another, since RoundComplete is
// reached from the callback set here.
void GameManager::ScheduleNextShape(float delay) {
    engine::Ref<ShapesHandlerComponent> board(mainShapesHandlerComponent);
    validateRoundCompleteTimeTrigger.Start(delay, [board] {
        if (board) board->ShowNextShapeToSort();
    });
}

void GameManager::HandleOnBeginTouch(ShapeTouchComponent* touch) {
    StartHint(false);
    ShapeToMatchComponent* shape = touch->shapeToMatchComponent;
    if (!shape || !shape->frontGameObject) return;
    shape->ShowShadow(false);
    engine::Tween::Kill(shape->frontGameObject);
    engine::Tween::Scale(shape->frontGameObject, {kPressScale, kPressScale, 1.0f}, kScaleTime)
        .SetEase(engine::Ease::OutSine);
    // A freshly spawned picture at order 12 rises to 17 and its shadow to 16, above the pictures
    // already placed at 10.
    shape->SetSortingOrder(shape->SortingOrder() + kHeldOrderRaise);
    PlaySound("dirtPop");
}

void GameManager::HandleOnMoveTouch(ShapeTouchComponent* touch) {
    ShapeToMatchComponent* shape = touch->shapeToMatchComponent;
    if (!shape || !shape->frontGameObject) return;
    engine::SceneObject* front = shape->frontGameObject;
    // The picture is a child of its place, so the length of its local position is its distance
    // from its own silhouette.
    if (front->transform.LocalPosition().Length() >= ShapeInCorrectPositionDetectionDistance) return;
    // Close enough: the picture snaps in while the finger is still down.
    engine::Tween::Kill(front);
    engine::Tween::Scale(front, {1.0f, 1.0f, 1.0f}, kScaleTime).SetEase(engine::Ease::OutSine);
    // Disabling the touch makes the later finger lift a no-op, so HandleOnEndTouch can't judge the
    // same picture a second time.
    touch->SetEnabled(false);
    ShapeToCorrectPosition(touch);
    ScheduleNextShape(kNextAfterMoveSnap);
}

void GameManager::HandleOnEndTouch(ShapeTouchComponent* touch) {
    ShapeToMatchComponent* shape = touch->shapeToMatchComponent;
    if (!shape || !shape->frontGameObject) return;
    engine::SceneObject* front = shape->frontGameObject;
    engine::Tween::Kill(front);
    engine::Tween::Scale(front, {1.0f, 1.0f, 1.0f}, kScaleTime).SetEase(engine::Ease::OutSine);
    touch->SetEnabled(false);
    // The order of the tests matters: the picture's own place wins, then a drop near another
    // silhouette counts as wrong, and a drop on open board just springs back.
    if (front->transform.LocalPosition().Length() < ShapeInCorrectPositionDetectionDistance) {
        ShapeToCorrectPosition(touch);
        ScheduleNextShape(kNextAfterReleaseSnap);
    } else if (IsInsideAnyOtherShape(touch)) {
        WrongPositionShape(touch);
    } else {
        ItemToStartPosition(touch);
    }
}

bool GameManager::IsInsideAnyOtherShape(const ShapeTouchComponent* touch) const {
    if (!mainShapesHandlerComponent || !touch) return false;
    const engine::Vec3 p = touch->GetTransform().Position();
    for (const ShapeToMatchComponent* other : mainShapesHandlerComponent->ShapeToMatchComponents()) {
        // Only the picture's own place is skipped; places that are already filled still count. A
        // picture let go at (0, 1) is 2.2 from the place at (0, 3.2), so it is wrong unless it
        // belongs there.
        if (!other || other->shapeTouchComponent == touch) continue;
        if (engine::Vec3::Distance(other->GetTransform().Position(), p) < kOtherShapeDistance) return true;
    }
    return false;
}

// Expects the caller to have checked the place and its picture. The breathing stops first, then
// the root settles at full size while the picture slides to local zero.
void GameManager::ShapeToCorrectPosition(ShapeTouchComponent* touch) {
    ShapeToMatchComponent* shape = touch->shapeToMatchComponent;
    if (shape->breatheTimeline) shape->breatheTimeline->Stop();
    if (engine::SceneObject* root = shape->shapeFrontRoot) {
        engine::Tween::Kill(root);
        engine::Tween::Scale(root, {1.0f, 1.0f, 1.0f}, kScaleTime);
    }
    engine::Ref<ShapeToMatchComponent> ref(shape);
    engine::Tween::MoveLocal(shape->frontGameObject, {0.0f, 0.0f, 0.0f}, kSnapTime)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([ref] {
            if (!ref) return;
            PlaySound("itemPlacedOk");
            // Dropping back to the default order lets the next picture, spawned two higher, pass
            // over the placed ones.
            ref->SetSortingOrder(ref->DefaultSortingOrder());
            const engine::Vec3 p = ref->frontGameObject->transform.Position();
            if (auto* stars = shared::particles::VfxBrightStars::Instance()) stars->BurstStars({p.x, p.y});
        });
}

void GameManager::WrongPositionShape(ShapeTouchComponent* touch) {
    ShapeToMatchComponent* shape = touch->shapeToMatchComponent;
    engine::SceneObject* front = shape->frontGameObject;
    if (!wrongHolderComponent) {
        ItemToStartPosition(touch);
        return;
    }
    engine::SceneObject* holder = &wrongHolderComponent->Object();
    // The holder moves to the picture before taking it as a child, so the shake turns the picture
    // about its own centre.
    holder->transform.SetPosition(front->transform.Position());
    engine::SceneObject* parent = front->Parent();
    front->SetParent(holder, true);
    wrongHolderComponent->PlayWrongAnimation();
    engine::Ref<GameManager> self(this);
    engine::Ref<ShapeTouchComponent> touchRef(touch);
    engine::Ref<engine::SceneObject> frontRef(front);
    engine::Ref<engine::SceneObject> parentRef(parent);
    // The touch is still disabled during this wait, so the picture can't be grabbed while it hangs
    // under the holder. The references are checked because the objects may be gone by then.
    itemToStartPositionTimeTrigger.Start(kWrongShakeTime, [self, touchRef, frontRef, parentRef] {
        if (!self || !touchRef || !frontRef) return;
        if (parentRef) frontRef->SetParent(parentRef.Get(), true);
        // The shake may still be turning the holder: the picture comes back upright.
        frontRef->transform.SetLocalRotation(0.0f);
        self->ItemToStartPosition(touchRef.Get());
    });
}

float GameManager::ReturnTime(float distance) {
    // A distance of 1 is raised to 0.2 s, 3 gives 0.3 s and 8 is capped at 0.5 s.
    return std::clamp(0.1f * distance, 0.2f, 0.5f);
}

float GameManager::ReturnOvershoot(float distance) {
    // Short returns swing more: a distance of 4 gives 2.5, and anything up to 1 gives 10, which
    // also avoids dividing by zero.
    return 10.0f / std::max(distance, 1.0f);
}

void GameManager::ItemToStartPosition(ShapeTouchComponent* touch) {
    StartHint(true);
    ShapeToMatchComponent* shape = touch->shapeToMatchComponent;
    engine::SceneObject* front = shape->frontGameObject;
    // Measured from the world origin, where pictures spawn and return to, not from the silhouette.
    const float d = front->transform.Position().Length();
    engine::Tween::Kill(front);
    engine::Ref<GameManager> self(this);
    engine::Ref<ShapeToMatchComponent> ref(shape);
    engine::Tween::Move(front, {0.0f, 0.0f, 0.0f}, ReturnTime(d))
        .SetEase(engine::Ease::OutElastic)
        .SetOvershoot(ReturnOvershoot(d))
        .OnComplete([self, ref] {
            if (!ref) return;
            // Touch comes back only on arrival, so the picture can't be caught in flight. Active
            // drags are then cleared, as a finger may have been holding it while it was disabled.
            if (ref->shapeTouchComponent) ref->shapeTouchComponent->SetEnabled(true);
            ref->ShowShadow(true);
            if (self && self->multiTouchManagerComponent)
                self->multiTouchManagerComponent->ClearAllActiveDraggableGameObjects();
            ref->SetSortingOrder(ref->DefaultSortingOrder());
        });
}

void GameManager::MinigameComplete() {
    CompleteLettingGo();
}

std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    if (!mainShapesHandlerComponent) return std::nullopt;
    for (const ShapeToMatchComponent* shape : mainShapesHandlerComponent->ShapeToMatchComponents()) {
        if (!shape || !shape->frontGameObject) continue;
        const engine::Vec3 picture = shape->frontGameObject->transform.Position();
        const engine::Vec3 place = shape->GetTransform().Position();
        const engine::Vec3 d = picture - place;
        // Placed pictures sit at local zero, and so do hidden ones that have not been spawned yet.
        // Both are passed over, which leaves the picture in play.
        if (d.x * d.x + d.y * d.y + d.z * d.z < kExactlyInPlace) continue;
        // Both ends get the same offset, so the path keeps its direction: from (0, 0) to a place
        // at (5.6, 1.5) the hint runs from (1, -1) to (6.6, 0.5).
        return shared::frame::HintMove{picture + kHintOffset, place + kHintOffset};
    }
    return std::nullopt;
}

void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, roundsToSolve, solvedRounds);
    DescribeFrame(fields);
}

}  // namespace minigames::mg12
