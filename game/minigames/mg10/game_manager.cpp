/*
 * Runs the game as a chain of rounds: a random kind not yet shown is drawn, the balloon flies in,
 * the patches are spawned, a patch brought to the hole is judged, and the balloon flies out, which
 * begins the next round. Each step is started from a timer or tween callback of the one before.
 * The flag roundSolved_ ties overlapping callbacks together: once the fitting patch is accepted,
 * no second placement counts and a returning patch stays untouchable until the next balloon.
 */
#include "game/minigames/mg10/game_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg10/bunny_component.h"
#include "game/minigames/mg10/hot_air_balloon_component.h"
#include "game/minigames/mg10/patch_component.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"

namespace minigames::mg10 {

void GameManager::InitializeMinigame() {
    HotAirBalloonComponent* balloon = hotAirBalloonComponent;
    if (multiTouchManagerComponent && balloon)
        multiTouchManagerComponent->SetDraggableGameObjects(
            {balloon->PatchRightComponent(), balloon->PatchWrongComponent()});
    balloonsFixed = 0;
    balloonColorsList.clear();
    // Without a balloon there are zero kinds, the list stays empty and PrepareNewRound goes
    // straight to the end of the game.
    const int kinds = balloon ? balloon->DifferentBalloonsCount() : 0;
    for (int i = 0; i < kinds; ++i) balloonColorsList.push_back(i);
    kindsShown_.clear();
    kindsShown_.reserve(BalloonsToFix);
    PrepareNewRound();
}

void GameManager::Update() {
    balloonTimelinesTimeTrigger.Update();
    itemToStartPositionTimeTrigger.Update();
}

void GameManager::PrepareNewRound() {
    // The old value is tested, so the counter runs one ahead: it is 1 while the first balloon is
    // in play and 8 during the eighth; the ninth call sees 8, fails the test and ends the game.
    const int noted = balloonsFixed++;
    // A configuration with fewer kinds than balloons ends early rather than showing a kind twice.
    if (noted < BalloonsToFix && !balloonColorsList.empty())
        PlayBringInBalloonTimeline();
    else
        MinigameComplete();
}

void GameManager::PlayBringInBalloonTimeline() {
    roundSolved_ = false;
    // Evaluating at time zero puts the balloon back at the start of its way in before SetBalloon
    // changes its look, so the new kind is not seen where the last trip ended.
    if (balloonInPlayableDirector) {
        balloonInPlayableDirector->SetTime(0.0f);
        balloonInPlayableDirector->Evaluate();
    }
    // The caller has checked that the list is not empty. The draw is a position, not a kind: from
    // {0, 1, 2} a pick of 1 takes kind 1 and leaves {0, 2}, where a pick of 1 then means kind 2.
    const int pick = engine::Runtime::Current().Rng().Range(0, static_cast<int>(balloonColorsList.size()));
    const int kind = balloonColorsList[static_cast<std::size_t>(pick)];
    balloonColorsList.erase(balloonColorsList.begin() + pick);
    kindsShown_.push_back(kind);
    if (hotAirBalloonComponent) hotAirBalloonComponent->SetBalloon(kind);
    float duration = 0.0f;
    if (balloonInPlayableDirector) {
        balloonInPlayableDirector->Play();
        duration = balloonInPlayableDirector->Duration();
    }
    engine::Ref<GameManager> self(this);
    balloonTimelinesTimeTrigger.Start(duration, [self] {
        if (!self || !self->hotAirBalloonComponent) return;
        // The last round's finger pairs go as the patches are reset, not once both have popped: a
        // finger may take the fitting patch as soon as it is out, and it must keep it.
        if (self->multiTouchManagerComponent)
            self->multiTouchManagerComponent->ClearAllActiveDraggableGameObjects();
        self->hotAirBalloonComponent->SpawnPatches({});
    });
}

void GameManager::PlayBalloonOutTimeline() {
    float duration = 0.0f;
    if (balloonOutPlayableDirector) {
        balloonOutPlayableDirector->SetTime(0.0f);
        balloonOutPlayableDirector->Evaluate();
        balloonOutPlayableDirector->Play();
        duration = balloonOutPlayableDirector->Duration();
    }
    engine::Ref<GameManager> self(this);
    balloonTimelinesTimeTrigger.Start(duration, [self] {
        if (self) self->PrepareNewRound();
    });
}

// With no balloon the result is 3, beyond the limit of 2, so both checks treat the patch as off
// the hole.
float GameManager::DistanceToHole(const PatchComponent* patch) const {
    if (!hotAirBalloonComponent) return HoleDetectDistance + 1.0f;
    return engine::Vec3::Distance(patch->GetTransform().Position(),
                                  hotAirBalloonComponent->HoleWorldPosition());
}

void GameManager::PatchToFront(PatchComponent* patch) {
    if (hotAirBalloonComponent)
        for (PatchComponent* p :
             {hotAirBalloonComponent->PatchRightComponent(), hotAirBalloonComponent->PatchWrongComponent()})
            if (p) p->SetSortingOrder(p->DefaultSortingOrder);
    patch->SetSortingOrder(patch->DefaultSortingOrder + 2);
}

// Lets the fitting patch snap in during the drag, without waiting for the release. The other patch
// is ignored here, so it can be dragged across the hole and is judged when let go.
void GameManager::ValidatePatchPositionOnMove(PatchComponent* patch) {
    StartHint(false);
    if (patch->IsCorrect && DistanceToHole(patch) < HoleDetectDistance) {
        patch->IsTouchable = false;
        CorrectPatchPlaced(patch);
    }
}

// The limit is strict: a patch let go 1.9 units from the hole is judged, one at exactly 2 flies
// home.
void GameManager::ValidatePatchPositionOnMoveEnd(PatchComponent* patch) {
    if (DistanceToHole(patch) < HoleDetectDistance) {
        patch->IsTouchable = false;
        if (patch->IsCorrect)
            CorrectPatchPlaced(patch);
        else
            WrongPatchPlaced(patch);
    } else {
        ItemToStartPositionAnimation(patch);
    }
    StartHint(true);
}

// Entered from a move or a release, and the first entry wins. The flag is set before any tween
// starts, so callbacks still pending see a solved round.
void GameManager::CorrectPatchPlaced(PatchComponent* patch) {
    if (!hotAirBalloonComponent || roundSolved_) return;
    roundSolved_ = true;
    PatchComponent* other = patch == hotAirBalloonComponent->PatchRightComponent()
                                ? hotAirBalloonComponent->PatchWrongComponent()
                                : hotAirBalloonComponent->PatchRightComponent();
    if (other) {
        other->IsTouchable = false;
        // The other patch may still be popping in, half a second behind the fitting one, or flying
        // home; that tween would fight the shrink.
        engine::Tween::Kill(&other->Object());
        engine::Tween::Scale(&other->Object(), {0.0f, 0.0f, 0.0f}, kOtherShrinkTime)
            .SetEase(engine::Ease::OutSine);
    }

    const engine::Vec3 hole = hotAirBalloonComponent->HoleWorldPosition();
    engine::SceneObject* obj = &patch->Object();
    engine::Tween::Kill(obj);
    // Under the breathing root the patch bobs with the envelope and leaves with the balloon. The
    // rotation is zeroed afterwards because it is relative to the new parent.
    if (engine::SceneObject* breathe = hotAirBalloonComponent->BalloonBreatheRoot())
        obj->SetParent(breathe, true);
    obj->transform.SetLocalRotation(0.0f);
    const engine::Vec3 goal{hole.x, hole.y, obj->transform.Position().z};
    engine::Ref<GameManager> self(this);
    engine::Tween::Move(obj, goal, kPlaceTime).SetEase(engine::Ease::OutSine).OnComplete([self, goal] {
        if (!self || !self->hotAirBalloonComponent) return;
        self->StartHint(false);
        PlaySound("itemPlacedOk");
        if (auto* stars = shared::particles::VfxBrightStars::Instance()) stars->BurstStars({goal.x, goal.y});
        engine::SceneObject* balloonObj = &self->hotAirBalloonComponent->Object();
        balloonObj->transform.SetLocalScale({0.98f, 0.98f, 1.0f});
        engine::Tween::Scale(balloonObj, {1.0f, 1.0f, 1.0f}, kWobbleTime).SetEase(engine::Ease::OutBack);
        if (BunnyComponent* bunny = self->hotAirBalloonComponent->Bunny()) bunny->SetExcited(nullptr);
        self->PlayBalloonOutTimeline();
    });
}

// Shakes the patch by hanging it under the holder, then sends it home. The caller has cleared
// IsTouchable, and the return flight restores it on landing, so the patch cannot be grabbed in
// between.
void GameManager::WrongPatchPlaced(PatchComponent* patch) {
    engine::SceneObject* obj = &patch->Object();
    if (!wrongHolderComponent) {
        ItemToStartPositionAnimation(patch);
        return;
    }
    engine::SceneObject* holder = &wrongHolderComponent->Object();
    holder->transform.SetPosition(obj->transform.Position());
    holder->transform.SetLocalRotation(0.0f);
    // Must be noted before the reparenting below, after which Parent() would be the holder itself.
    wrongHolderComponent->SetPreviousParent(obj->Parent());
    obj->SetParent(holder, true);
    wrongHolderComponent->PlayWrongAnimation();
    engine::Ref<GameManager> self(this);
    engine::Ref<PatchComponent> ref(patch);
    itemToStartPositionTimeTrigger.Start(shared::wrong_holder::WrongHolderComponent::kShakeTime, [self, ref] {
        if (!self || !ref || !self->wrongHolderComponent) return;
        engine::SceneObject* o = &ref->Object();
        o->SetParent(self->wrongHolderComponent->PreviousParent(), true);
        o->transform.SetLocalRotation(0.0f);
        // The fitting patch may have gone in meanwhile: the other one then only shrinks away.
        if (self->roundSolved_) return;
        // The flight begins by killing the patch's tweens, which would cut short the shrink of a
        // solved round; hence the check above.
        self->ItemToStartPositionAnimation(ref.Get());
    });
}

void GameManager::ItemToStartPositionAnimation(PatchComponent* patch) {
    patch->IsTouchable = false;
    engine::SceneObject* obj = &patch->Object();
    const engine::Vec3 p = obj->transform.Position();
    const engine::Vec3 start{patch->StartPosition.x, patch->StartPosition.y, 0.0f};
    const float d = engine::Vec3::Distance(start, p);
    // Time grows with distance up to a cap: 3 units take 0.3 s, and from 5 units on it is 0.5 s.
    const float duration = std::min(kReturnTimePerUnit * d, kReturnTimeMax);
    engine::Ref<GameManager> self(this);
    engine::Ref<PatchComponent> ref(patch);
    engine::Tween::Kill(obj);
    engine::Tween::Move(obj, {start.x, start.y, p.z}, duration)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self, ref] {
            if (ref && self && !self->roundSolved_) ref->IsTouchable = true;
        });
}

void GameManager::MinigameComplete() {
    CompleteLettingGo(multiTouchManagerComponent);
}

// Both ends get the same offset, so the path keeps its direction: a patch at (6, 3) gives a start
// at (7, 2).
std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    if (!hotAirBalloonComponent || !hotAirBalloonComponent->PatchRightComponent() || roundSolved_)
        return std::nullopt;
    const engine::Vec3 p = hotAirBalloonComponent->PatchRightComponent()->GetTransform().Position();
    return shared::frame::HintMove{p + kHintOffset,
                                   hotAirBalloonComponent->HoleWorldPosition() + kHintOffset};
}

void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, balloonsFixed, kindsShown_, roundSolved_);
    fields["kindsLeft"] = balloonColorsList.size();
    DescribeFrame(fields);
}

}  // namespace minigames::mg10
