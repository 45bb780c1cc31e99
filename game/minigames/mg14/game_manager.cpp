/*
 * Runs the rounds of a dressing game as a chain of callbacks. PrepareRound takes the next outfit
 * and pops up the animals, then PrepareSortItems hands out one piece as two copies of different
 * size. The touch handlers send a copy to its animal or back to its start. When no copy is active
 * any more, a timer calls PrepareSortItems again, and an empty piece list leads to TakePhoto,
 * which starts the next round or completes the game. The next step therefore depends on copies
 * being deactivated once placed.
 */
#include "game/minigames/mg14/game_manager.h"

#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"
#include "game/minigames/mg14/sort_item_touch_component.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"
#include "game/shared/frame/pop_in.h"

namespace minigames::mg14 {

namespace {

// Passes a null item through as a null touch, so SetTouch can be called for an item that is
// missing or has no touch component.
SortItemTouchComponent* TouchOf(SortItemComponent* item) {
    return item ? item->sortItemTouchComponent : nullptr;
}

void SetTouch(SortItemComponent* item, bool on) {
    if (SortItemTouchComponent* touch = TouchOf(item)) touch->SetEnabled(on);
}

}  // namespace

void GameManager::AdjustCameraSize() {
    AdjustCamera(mainCamera);
}

void GameManager::OnEnable() {
    currentOutfits = outfitConfigurations.OutfitData;
    // The shuffle works on the manager's own copy, which PrepareRound then uses up; the configured
    // list keeps its order.
    engine::Runtime::Current().Rng().StableOrderByKey(currentOutfits);
    for (SortItemComponent* item : sortItemComponents) {
        if (!item) continue;
        engine::Vec3 p = item->GetTransform().Position();
        // The start point is recorded here, before any drag or tween can move the item, and
        // ItemToStartPosition glides back to it.
        item->StartPosition = {p.x, p.y};
        SetTouch(item, false);
        item->Object().SetActive(false);
    }
    for (AnimalComponent* animal : animalComponents)
        if (animal) animal->Object().SetActive(false);
}

std::vector<OutfitPiece> GameManager::PieceOrder(const Outfit& outfit) {
    std::vector<OutfitPiece> pieces = outfit.OutfitPieces;
    // With fewer than three pieces at most one follows the first, so there is nothing to shuffle.
    // With five, the first stays in front and the other four are shuffled and copied back behind
    // it.
    if (pieces.size() < 3) return pieces;
    std::vector<OutfitPiece> others(pieces.begin() + 1, pieces.end());
    engine::Runtime::Current().Rng().StableOrderByKey(others);
    std::copy(others.begin(), others.end(), pieces.begin() + 1);
    return pieces;
}

void GameManager::PrepareRound() {
    // TakePhoto tests for remaining outfits before it calls this, so on that path the list is not
    // empty; the branch covers a game that starts without outfits.
    if (currentOutfits.empty()) {
        MinigameComplete();
        return;
    }
    // Copied out before the erase, which destroys the element in the list.
    Outfit outfit = currentOutfits.front();
    currentOutfits.erase(currentOutfits.begin());
    currentOutfit_ = outfit.Name;
    currentOutfitPieces = PieceOrder(outfit);
    if (photoStateComponent) photoStateComponent->SetPhoto(outfit.Name);
    // The pop ends later, so the callback holds a Ref and does nothing if the manager is gone by
    // then.
    engine::Ref<GameManager> self(this);
    RespawnAnimals([self] {
        if (self) self->PrepareSortItems();
    });
}

void GameManager::RespawnAnimals(engine::Callback<void()> onComplete) {
    const std::size_t count = animalComponents.size();
    // Without animals there is no tween to wait for, so the callback runs at once and the round
    // still goes on.
    if (count == 0) {
        if (onComplete) onComplete();
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        AnimalComponent* animal = animalComponents[i];
        if (!animal) continue;
        engine::SceneObject* obj = &animal->Object();
        obj->SetActive(true);
        // The outfit of the previous round comes off before the animal is scaled up again, so it
        // reappears in its default dress.
        animal->ResetSkin();
        obj->transform.SetLocalScale(0.0f);
        auto tween = shared::frame::PopIn(
            obj, {1.0f, 1.0f, 1.0f},
            {.time = kSpawnTime, .delay = kSpawnStagger * static_cast<float>(i), .sound = "elasticSpawn"});
        // The callback hangs on the animal with the longest delay. With two animals the pops start
        // at 0 and 0.2 seconds, and the second ends at 0.5 seconds.
        if (i + 1 == count && onComplete) tween.OnComplete(onComplete);
    }
}

void GameManager::PrepareSortItems() {
    // The previous piece was the last one, so the outfit is complete.
    if (currentOutfitPieces.empty()) {
        StartSequence(TakePhoto());
        return;
    }
    const OutfitPiece piece = std::move(currentOutfitPieces.front());
    currentOutfitPieces.erase(currentOutfitPieces.begin());
    // Each size once, drawn and removed in turn (a fixed list: no allocation in the frame).
    OutfitSize sizesLeft[] = {OutfitSize::Small, OutfitSize::Large};
    int left = 2;
    engine::Random& rng = engine::Runtime::Current().Rng();
    for (SortItemComponent* item : sortItemComponents) {
        // There are two sizes to give away, so items after the second non-null one are left as
        // they are.
        if (!item || left == 0) continue;
        item->SetSortingOrder(item->DefaultSortingOrder);
        // Brings the item back from the animal where its previous copy landed to the origin of its
        // parent.
        item->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        // Draws an index among the sizes left and closes the gap. If the first draw is 0, the item
        // gets Small, Large moves to slot 0 and left becomes 1, so the second item must get Large.
        const int drawn = rng.Range(0, left);
        OutfitSize size = sizesLeft[drawn];
        for (int k = drawn; k + 1 < left; ++k) sizesLeft[k] = sizesLeft[k + 1];
        --left;
        item->SetSortItem(piece, size);
        // The touch handlers compare drops with this animal, so it has to be set again whenever
        // the size is drawn anew.
        item->MatchingAnimalComponent = FindMatchingSizeAnimalComponent(size);
    }
    engine::Ref<GameManager> self(this);
    RespawnSortItems([self] {
        if (self) self->StartHint(true);
    });
}

void GameManager::RespawnSortItems(engine::Callback<void()> onComplete) {
    const std::size_t count = sortItemComponents.size();
    for (std::size_t i = 0; i < count; ++i) {
        SortItemComponent* item = sortItemComponents[i];
        if (!item) continue;
        engine::SceneObject* obj = &item->Object();
        obj->SetActive(true);
        // Read before the scale is set to zero, because it is the size the pop grows back to.
        engine::Vec3 scale = obj->transform.LocalScale();
        obj->transform.SetLocalScale(0.0f);
        engine::Ref<SortItemComponent> ref(item);
        const bool last = i + 1 == count;
        shared::frame::PopIn(
            obj, scale,
            {.time = kSpawnTime, .delay = kSpawnStagger * static_cast<float>(i), .sound = "spawnPop"})
            .OnComplete([ref, last, onComplete] {
                // An item becomes draggable when its own pop ends, so a finger cannot pull it
                // while it is still growing. The hint waits for the last pop.
                if (ref) SetTouch(ref.Get(), true);
                if (last && onComplete) onComplete();
            });
    }
}

void GameManager::HandleOnBeginTouch(SortItemTouchComponent* touch) {
    StartHint(false);
    // Lifts the held copy above the other one for the length of the drag.
    if (SortItemComponent* item = touch->sortItemComponent)
        item->SetSortingOrder(item->DefaultSortingOrder + kRaise);
}

void GameManager::HandleOnMoveTouch(SortItemTouchComponent* touch) {
    StartHint(false);
    SortItemComponent* item = touch->sortItemComponent;
    if (!item || !item->MatchingAnimalComponent) return;
    // The copy is accepted while still held, as soon as its position enters the matching animal's
    // drop area; the child need not let go. A wrong animal is ignored here and judged at release.
    if (!item->MatchingAnimalComponent->Contains(item->GetTransform().Position())) return;
    touch->SetEnabled(false);
    ItemToCorrectPosition(item);
}

void GameManager::HandleOnEndTouch(SortItemTouchComponent* touch) {
    SortItemComponent* item = touch->sortItemComponent;
    // Touch goes off before the outcome is known, so the copy cannot be grabbed again during the
    // tween that follows. ItemToStartPosition turns it back on.
    touch->SetEnabled(false);
    if (!item) return;
    engine::Vec3 p = item->GetTransform().Position();
    if (item->MatchingAnimalComponent && item->MatchingAnimalComponent->Contains(p)) {
        ItemToCorrectPosition(item);
        return;
    }
    // One step below the raised order, default + 4 instead of default + 5, so a returning copy
    // passes under one that is being held.
    item->SetSortingOrder(item->SortingOrder() - 1);
    for (AnimalComponent* animal : animalComponents) {
        // The matching animal was ruled out above, so a hit here means the wrong animal. A drop
        // outside both areas just glides home.
        if (animal && animal->Contains(p)) {
            WrongPositionShape(item);
            return;
        }
    }
    ItemToStartPosition(item);
}

void GameManager::ItemToCorrectPosition(SortItemComponent* item) {
    SetTouch(item, false);
    // The copy may still be under a finger when HandleOnMoveTouch calls this, so it leaves the
    // active drags before the tween takes over its position.
    if (multiTouchManagerComponent && TouchOf(item))
        multiTouchManagerComponent->RemoveFromActiveDraggableGameObjectsByGameObject(TouchOf(item));
    engine::SceneObject* obj = &item->Object();
    // Ends any tween still running on the object, which would otherwise compete with the move.
    engine::Tween::Kill(obj);
    AnimalComponent* animal = item->MatchingAnimalComponent;
    engine::Vec3 goal = animal ? animal->GetOutfitPieceGoalWorldPosition(item->OutfitPieceData.GoalPosition)
                               : obj->transform.Position();
    engine::Ref<SortItemComponent> ref(item);
    engine::Ref<AnimalComponent> animalRef(animal);
    engine::Ref<GameManager> self(this);
    // The z of the item is kept, so the flight changes x and y alone.
    engine::Tween::Move(obj, {goal.x, goal.y, obj->transform.Position().z}, kToPlaceTime)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self, ref, animalRef, goal] {
            if (!self || !ref) return;
            shared::particles::CheerPlacement({goal.x, goal.y});
            if (animalRef) {
                animalRef->AddSkin(ref->OutfitPieceData.SpineSkinName);
                animalRef->SetExcited();
            }
            // Must come before the count below, or this copy would still be counted and the next
            // piece would never be scheduled.
            ref->Object().SetActive(false);
            self->StartHint(true);
            if (self->ActiveSortItemGameObjectsCount() == 0) {
                GameManager* gm = self.Get();
                // The trigger is a member ticked by this manager's Update, so the callback runs
                // while the manager exists and can use a plain pointer.
                gm->prepareNextSortItemsTimeTrigger.Start(kNextStepDelay, [gm] { gm->PrepareSortItems(); });
            }
        });
}

void GameManager::WrongPositionShape(SortItemComponent* item) {
    WrongDropThenReturn(wrongHolderComponentPrefab, item, &GameManager::ItemToStartPosition);
}

void GameManager::ItemToStartPosition(SortItemComponent* item) {
    StartHint(true);
    // Touch stays off until the glide ends, and the default order comes back at the same moment.
    SetTouch(item, false);
    engine::SceneObject* obj = &item->Object();
    engine::Vec3 p = obj->transform.Position();
    engine::Ref<SortItemComponent> ref(item);
    shared::frame::GlideBack(obj, {item->StartPosition.x, item->StartPosition.y, p.z}).OnComplete([ref] {
        if (!ref) return;
        SetTouch(ref.Get(), true);
        ref->SetSortingOrder(ref->DefaultSortingOrder);
    });
}

engine::Sequence GameManager::TakePhoto() {
    takingPhoto_ = true;
    if (photoStateComponent) {
        photoStateComponent->Object().SetActive(true);
        photoStateComponent->PlayTakePhotoTimeline();
    }
    co_await engine::Seconds(kPhotoHideAnimalsAfter);
    // The animals vanish 0.6 seconds in, while the flash of the take timeline is at full strength
    // from 0.45 to 0.7 seconds, so the change is not seen.
    for (AnimalComponent* animal : animalComponents)
        if (animal) animal->Object().transform.SetLocalScale(0.0f);
    co_await engine::Seconds(kPhotoShownFor);
    if (currentOutfits.empty()) {
        MinigameComplete();  // the last photo stays on screen
        co_return;
    }
    if (photoStateComponent) photoStateComponent->PlayHidePhotoTimeline();
    // Matches the length of the hide timeline, so the next animals pop up after the photo has
    // shrunk away.
    co_await engine::Seconds(kPhotoHideTime);
    takingPhoto_ = false;
    PrepareRound();
}

void GameManager::MinigameComplete() {
    CompleteOnce();
}

AnimalComponent* GameManager::FindMatchingSizeAnimalComponent(OutfitSize outfitSize) const {
    for (AnimalComponent* animal : animalComponents)
        if (animal && animal->outfitSize == outfitSize) return animal;
    return nullptr;
}

SortItemComponent* GameManager::FindActiveSortItemComponent() const {
    for (SortItemComponent* item : sortItemComponents)
        if (item && item->Object().ActiveSelf()) return item;
    return nullptr;
}

int GameManager::ActiveSortItemGameObjectsCount() const {
    int n = 0;
    for (SortItemComponent* item : sortItemComponents)
        if (item && item->Object().ActiveSelf()) ++n;
    return n;
}

std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    SortItemComponent* item = FindActiveSortItemComponent();
    // No active copy, or one without an animal, gives no hint.
    if (!item || !item->MatchingAnimalComponent) return std::nullopt;
    engine::Vec3 p = item->GetTransform().Position();
    // The hint aims at the Center spot whatever the kind of piece. For a copy at (0, 2.3) it
    // starts at (1.2, 1.2), after the start offset is added.
    engine::Vec3 goal =
        item->MatchingAnimalComponent->GetOutfitPieceGoalWorldPosition(OutfitPieceGoalPosition::Center);
    return shared::frame::HintMove{p + kHintStartOffset, goal + kHintGoalOffset};
}

void GameManager::Describe(nlohmann::json& fields) const {
    // The name is an empty text until the first round has set an outfit.
    fields["outfit"] = currentOutfit_ ? OutfitNameText(*currentOutfit_) : "";
    fields["outfitsLeft"] = currentOutfits.size();
    fields["piecesLeft"] = currentOutfitPieces.size();
    fields["activeItems"] = ActiveSortItemGameObjectsCount();
    fields["takingPhoto"] = takingPhoto_;
    DescribeFrame(fields);
}

}  // namespace minigames::mg14
