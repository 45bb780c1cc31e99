/*
 * Runs the game as a chain of callbacks: a row of flowers pops in, a bee flies in wanting one of
 * them, the child drags it there, and its landing calls NewRound for the next step.
 * currentRoundFlowers holds the ids in the row that no bee has asked for yet, and together with
 * roundsRemaining it decides between another bee, another row and the end. Touch is enabled when
 * the bee arrives, and again after it has glided back from a failed drop. Tween callbacks hold
 * Refs, since their objects may be gone by the time they run.
 */
#include "game/minigames/mg07/game_manager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/minigames/mg07/bee_controller.h"
#include "game/minigames/mg07/bee_touch_controller.h"
#include "game/minigames/mg07/flower_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"
#include "game/shared/frame/pop_in.h"

namespace minigames::mg07 {

namespace {

void SetTouchEnabled(BeeController* bee, bool on) {
    if (bee && bee->TouchController()) bee->TouchController()->SetEnabled(on);
}

void GrowBack(FlowerController* flower, float duration) {
    engine::SceneObject* part = flower ? flower->GrowPart() : nullptr;
    if (!part) return;
    // Stops a hover swelling still in progress, which would otherwise compete with the shrinking.
    engine::Tween::Kill(part);
    engine::Tween::Scale(part, {1.0f, 1.0f, 1.0f}, duration).SetEase(engine::Ease::OutSine);
}

}  // namespace

void GameManager::OnSingletonAwake() {
    SetUpFrame();
    if (beeInTimelinePlayableDirector)
        beeInTimelinePlayableDirector->SetSignalHandler(kBeeArrivedSignal,
                                                        [this] { BeeInTimelineEndSignal(); });
}

void GameManager::Start() {
    InitMinigame();
}

void GameManager::InitMinigame() {
    if (beeController) {
        beeController->Object().SetActive(false);
        SetTouchEnabled(beeController, false);
    }
    HideFlowers();
    roundsRemaining = RoundsToPlay;
    // An empty list makes the NewRound call below start a row instead of sending a bee for a
    // leftover id.
    currentRoundFlowers.clear();
    NewRound();
}

void GameManager::HideFlowers() {
    for (FlowerController* flower : flowerControllers) {
        if (!flower) continue;
        if (flower->Bee()) flower->Bee()->ShowBee(false);
        flower->Object().SetActive(false);
    }
}

// The count drops when a row starts, so it is already 0 while the last row is played; completion
// therefore also needs the list to be empty. A row of three flowers takes one pass through
// PrepareNewRound, whose callback sends the first bee, and two passes through SpawnBee here.
void GameManager::NewRound() {
    if (roundsRemaining <= 0 && currentRoundFlowers.empty()) {
        MinigameComplete();
    } else if (!currentRoundFlowers.empty()) {
        SpawnBee();
    } else {
        --roundsRemaining;
        PrepareNewRound();
    }
}

void GameManager::PrepareNewRound() {
    GenerateRandomNumbersList(kFlowersPerRow, currentRoundFlowers);
    ++rowsStarted_;
    SpawnFlowersPopAnimation(currentRoundFlowers, [this] { SpawnBee(); });
}

// Shuffles all the kinds and cuts the list to length, so no id occurs twice. Bees and flowers are
// matched by id alone, so a repeated kind would make two flowers correct for one bee.
void GameManager::GenerateRandomNumbersList(int listLength, std::vector<int>& ids) {
    ids.clear();
    for (int i = 0; i < kFlowerKinds; ++i) ids.push_back(i);
    engine::Runtime::Current().Rng().StableOrderByKey(ids);
    ids.resize(static_cast<std::size_t>(std::clamp(listLength, 0, kFlowerKinds)));
}

void GameManager::SpawnFlowersPopAnimation(const std::vector<int>& flowerIds,
                                           engine::Callback<void()> flowersSpawnedCallback) {
    // A visible resident bee on the first flower marks a row that has been played.
    // UnspawnFlowersAnimation hides the residents before its callback runs, so the repeated call
    // gets past this test.
    if (!flowerControllers.empty() && flowerControllers[0] && flowerControllers[0]->Bee() &&
        flowerControllers[0]->Bee()->IsBeeShown()) {
        // A row was played before: it drops out first. The new row is the round's list, read again
        // when the drop ends (nothing changes it in between).
        UnspawnFlowersAnimation([this, flowersSpawnedCallback] {
            SpawnFlowersPopAnimation(currentRoundFlowers, flowersSpawnedCallback);
        });
        return;
    }
    engine::Runtime& rt = engine::Runtime::Current();
    const std::size_t count = std::min(flowerIds.size(), flowerControllers.size());
    for (std::size_t i = 0; i < count; ++i) {
        FlowerController* flower = flowerControllers[i];
        if (!flower) continue;
        engine::SceneObject& obj = flower->Object();
        obj.SetActive(false);
        flower->SetFlower(flowerIds[i]);
        engine::Ref<engine::SceneObject> parent(obj.Parent());
        // The pop scales a temporary pivot at the flower's position, so the flower's own scale is
        // left alone. The flower is attached while the pivot still has its full scale, because a
        // world placement cannot be kept under a zero scale, and is activated only after the
        // shrinking so that it does not flash at full size.
        engine::SceneObject* pivot = rt.CreateObject("FlowerPivot");
        pivot->transform.SetPosition(obj.transform.Position());
        obj.SetParent(pivot, true);
        pivot->transform.SetLocalScale(0.0f);
        obj.SetActive(true);
        engine::Ref<engine::SceneObject> flowerRef(&obj);
        engine::Ref<engine::SceneObject> pivotRef(pivot);
        const bool last = i + 1 == count;
        // Only the last flower carries the callback; its delay is the longest, so the whole row is
        // in place when the bee is sent.
        engine::Callback<void()> done = last ? flowersSpawnedCallback : engine::Callback<void()>{};
        shared::frame::PopIn(
            pivot, {1.0f, 1.0f, 1.0f},
            {.time = kPopTime, .delay = kPopStep * static_cast<float>(i + 1), .sound = "spawnPop"})
            .OnComplete([flowerRef, pivotRef, parent, done] {
                // The flower leaves the pivot before the pivot is destroyed, as it would otherwise
                // still be its child. A null parent puts it back at the scene's root.
                if (flowerRef) flowerRef->SetParent(parent.Get(), true);
                if (pivotRef) engine::Runtime::Current().Destroy(pivotRef.Get());
                if (done) done();
            });
    }
}

void GameManager::UnspawnFlowersAnimation(engine::Callback<void()> flowersUnspawnedCallback) {
    engine::Ref<GameManager> self(this);
    for (std::size_t i = 0; i < flowerControllers.size(); ++i) {
        FlowerController* flower = flowerControllers[i];
        if (!flower) continue;
        engine::SceneObject* obj = &flower->Object();
        engine::Ref<FlowerController> flowerRef(flower);
        const bool last = i + 1 == flowerControllers.size();
        shared::frame::SinkOut(obj, {.distance = kDropDistance,
                                     .time = kDropTime,
                                     .delay = kDropDelay + kDropStep * static_cast<float>(i),
                                     .sound = "whooshOut"})
            .OnComplete([self, flowerRef, last, flowersUnspawnedCallback] {
                if (!flowerRef) return;
                FlowerController* f = flowerRef.Get();
                if (f->Bee()) f->Bee()->ShowBee(false);
                engine::SceneObject& o = f->Object();
                o.SetActive(false);
                engine::Vec3 p = o.transform.Position();
                // Undoes the sinking while the flower is hidden, so that the next row pops in at
                // the home position and not kDropDistance lower.
                o.transform.SetPosition({p.x, p.y + kDropDistance, p.z});
                if (last && self) self->beeDelay.Start(kAfterDropDelay, flowersUnspawnedCallback);
            });
    }
}

void GameManager::SpawnBee() {
    if (currentRoundFlowers.empty() || !beeController) return;
    // The chosen id is also removed, so each flower of the row is wanted once. With {4, 7, 1} and
    // index 1 the goal is 7 and {4, 1} remain for later bees.
    int index = engine::Runtime::Current().Rng().Range(0, static_cast<int>(currentRoundFlowers.size()));
    goalFlowerId = currentRoundFlowers[static_cast<std::size_t>(index)];
    currentRoundFlowers.erase(currentRoundFlowers.begin() + index);
    beeController->SetFlower(goalFlowerId);
    PlayBeeInTimeline();
    beeController->EnablePollenParticles(true);
}

void GameManager::PlayBeeInTimeline() {
    if (!beeInTimelinePlayableDirector) return;
    // Stopping first makes the flight start over for each bee.
    beeInTimelinePlayableDirector->Stop();
    beeInTimelinePlayableDirector->Play();
}

void GameManager::BeeInTimelineEndSignal() {
    if (!beeController) return;
    beeController->ShowBubble(true, false);
    StartHint(true);
    // Enabled only on arrival, so the bee cannot be grabbed while the timeline is still moving it.
    SetTouchEnabled(beeController, true);
}

// Runs on every drag step and accepts the right flower without waiting for a release. A wrong
// flower is passed over silently here; only letting go on it counts as a mistake.
void GameManager::OnMoveValidateItemsPosition(BeeController* bee, int insideSlotId) {
    if (!bee || insideSlotId < 0 || insideSlotId >= static_cast<int>(flowerControllers.size())) return;
    FlowerController* flower = flowerControllers[static_cast<std::size_t>(insideSlotId)];
    if (!flower || flower->FlowerId() != bee->FlowerId()) return;
    // Comes before the landing starts, so that further drag steps cannot pull the bee away or
    // start a second landing.
    SetTouchEnabled(bee, false);
    ItemToSlot(bee, flower);
}

// Three outcomes: no flower sends the bee straight back, the matching one takes it in, and a wrong
// one shakes it first and then sends it back.
void GameManager::ValidateItemsPosition(BeeController* bee, engine::Vec2 startPosition, int insideSlotId) {
    if (!bee) return;
    FlowerController* flower = insideSlotId >= 0 && insideSlotId < static_cast<int>(flowerControllers.size())
                                   ? flowerControllers[static_cast<std::size_t>(insideSlotId)]
                                   : nullptr;
    if (!flower) {
        ItemToStartPosition(&bee->Object(), startPosition, 0.0f, nullptr);
        StartHint(true);
        return;
    }
    if (flower->FlowerId() == bee->FlowerId()) {
        ItemToSlot(bee, flower);
        return;
    }
    engine::SceneObject& beeObj = bee->Object();
    // Read before the shake, which puts the bee under a holder; afterwards Parent would return
    // that holder.
    engine::SceneObject* parent = beeObj.Parent();
    if (!wrongHolderPrefab) {
        ItemToStartPosition(&beeObj, startPosition, 0.0f, nullptr);
    } else {
        engine::SceneObject* holder =
            shared::frame::ShakeInPlainHolder(wrongHolderPrefab, &beeObj, beeObj.transform.Position());
        // It is the holder that glides back, with the bee inside, and it waits until the shake is
        // over. The old parent is passed along so that the bee can be returned to it.
        ItemToStartPosition(holder, startPosition, kWrongShakeTime, parent);
    }
    GrowBack(flower, BeeTouchController::kHoverTime);
    StartHint(true);
}

void GameManager::ItemToStartPosition(engine::SceneObject* item, engine::Vec2 startPosition, float jumpDelay,
                                      engine::SceneObject* previousParent) {
    if (!item) return;
    engine::Ref<GameManager> self(this);
    StartSequence(shared::frame::GlideBackLater(engine::Ref<engine::SceneObject>(item), startPosition,
                                                jumpDelay, kReturnTime,
                                                engine::Ref<engine::SceneObject>(previousParent),
                                                previousParent != nullptr, [self](engine::SceneObject*) {
                                                    if (self) self->Returned();
                                                }));
}

// Undoes what the grab changed: the front sorting order and the closed bubble. Touch comes back
// only here, at the end of the glide.
void GameManager::Returned() {
    if (!beeController) return;
    SetTouchEnabled(beeController, true);
    beeController->SetSortingOrder(kReturnedOrder);
    beeController->ShowBubble(true, false);
}

void GameManager::ItemToSlot(BeeController* itemController, FlowerController* slotController) {
    if (!itemController || !slotController) return;
    engine::SceneObject& bee = itemController->Object();
    itemController->SetSortingOrder(kLandingOrder);
    engine::SceneObject* previousParent = bee.Parent();
    if (slotController->RootTransform()) bee.SetParent(slotController->RootTransform()->Owner(), true);
    // World position, which the change of parent above has kept.
    engine::Vec3 p = bee.transform.Position();
    shared::particles::CheerPlacement({p.x, p.y});
    // Must come before the resident's position is read below, since it moves the hidden resident
    // to a random point of its circle, and that point is where the bee has to land.
    slotController->RandomizeBeeIdleTimeline();

    // Without a resident bee these defaults let the bee land where it is, at its present size.
    engine::Vec3 targetPosition = p;
    engine::Vec3 targetScale = bee.transform.LocalScale();
    if (BeeController* resident = slotController->Bee()) {
        targetPosition = resident->GetTransform().Position();
        targetScale = resident->GetTransform().LocalScale();
    }
    engine::Vec3 s = bee.transform.LocalScale();
    // Mirrors the bee at once if it faces the other way. From 0.8 to -0.5 the scale first jumps to
    // -0.8 and then eases to -0.5; easing straight there would squash the bee through zero width.
    if ((targetScale.x < 0.0f) != (s.x < 0.0f)) bee.transform.SetLocalScale({-s.x, s.y, s.z});

    StartHint(false);
    engine::Tween::Kill(&bee);
    engine::Tween::Scale(&bee, targetScale, kLandTime).SetEase(engine::Ease::InOutSine);
    engine::Ref<GameManager> self(this);
    engine::Ref<BeeController> beeRef(itemController);
    engine::Ref<FlowerController> flowerRef(slotController);
    engine::Ref<engine::SceneObject> parentRef(previousParent);
    engine::Tween::Move(&bee, targetPosition, kLandTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, beeRef, flowerRef, parentRef] {
            if (self && beeRef && flowerRef) self->Landed(beeRef.Get(), flowerRef.Get(), parentRef.Get());
        });
}

// Swaps the dragged bee for the resident, which appears at the spot and scale the landing aimed
// for, so the change does not show. The dragged bee goes back under its former parent because the
// flight timeline looks for it there as a child.
void GameManager::Landed(BeeController* bee, FlowerController* flower, engine::SceneObject* previousParent) {
    GrowBack(flower, 0.2f);
    bee->Object().SetParent(previousParent, true);
    flower->StartBeeIdle();
    bee->Object().SetActive(false);
    ++beesLanded_;
    // The short timer lets NewRound run after the tween's completion callback has returned, not
    // inside it.
    beeDelay.Start(0.01f, [this] { NewRound(); });
}

void GameManager::MinigameComplete() {
    CompleteOnce();
}

// Finds the flower by the id the bee carries. The ids in a row differ, so the first match is the
// only one in it; null means that no flower matches.
FlowerController* GameManager::GoalFlower() const {
    if (!beeController) return nullptr;
    for (FlowerController* flower : flowerControllers)
        if (flower && flower->FlowerId() == beeController->FlowerId()) return flower;
    return nullptr;
}

engine::Vec3 GameManager::LandingPoint(const FlowerController& flower) {
    engine::Bounds box = flower.FlowerTouchBoxBounds();
    return {box.center.x, box.center.y, 0.0f};
}

// Positions are read at the time of the call, so a hint starts from wherever the bee is then. No
// bee or no matching flower gives no hint.
std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    FlowerController* flower = GoalFlower();
    if (!flower || !beeController) return std::nullopt;
    engine::Vec3 b = beeController->GetTransform().Position();
    engine::Vec3 f = flower->GetTransform().Position();
    return shared::frame::HintMove{b + kHintStartOffset, f + kHintGoalOffset};
}

void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, goalFlowerId, roundsRemaining, currentRoundFlowers, beesLanded_,
                             rowsStarted_);
    DescribeFrame(fields);
}

}  // namespace minigames::mg07
