/*
 * Runs the sorting game as a loop of rounds driven by drag events and tween callbacks. OnEnable
 * fixes the list of pictures, then PrepareRound takes the front one, makes its copies, lines them
 * up over the boxes and pops them in. The touch handlers send a released copy to its box, through
 * a shake, or straight back to its start. A placed copy moves from the waiting list to the placed
 * list when its flight begins, but itemsToSortInRound falls only when it lands. The last landing
 * starts a timer, ticked by Update, that calls PrepareRound again, and an empty picture list ends
 * the game.
 */
#include "game/minigames/mg15/game_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg15/box_component.h"
#include "game/minigames/mg15/sort_item_component.h"
#include "game/minigames/mg15/sort_item_touch_component.h"
#include "game/minigames/mg15/sort_items_aligner.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"
#include "game/shared/frame/pop_in.h"

namespace minigames::mg15 {

namespace {

// Accepts a null item or one without a touch component, so callers need no checks of their own.
void SetTouchEnabled(SortItemComponent* item, bool on) {
    if (item && item->sortItemTouchComponent) item->sortItemTouchComponent->SetEnabled(on);
}

}  // namespace

void GameManager::OnEnable() {
    // One picture per round, in a random order, never the same one twice.
    sortItemsSpriteList = configuration.Sprites;
    engine::Runtime::Current().Rng().StableOrderByKey(sortItemsSpriteList);
    // A negative roundsToPlay counts as 0, which empties the list and makes the first PrepareRound
    // complete the game. With 8 pictures and 5 rounds, the first 5 of the shuffled order stay;
    // with fewer pictures than rounds, each picture still gets one round.
    const std::size_t rounds = static_cast<std::size_t>(std::max(roundsToPlay, 0));
    if (sortItemsSpriteList.size() > rounds) sortItemsSpriteList.resize(rounds);
    newSortItemComponents.clear();
    oldSortItemComponents.clear();
    newSortItemComponents.reserve(kSizeCount);
    // Room for every copy of every round, so placing a copy does not reallocate the list during
    // play.
    oldSortItemComponents.reserve(sortItemsSpriteList.size() * kSizeCount);
    draggables_.assign(kSizeCount, nullptr);
    if (multiTouchManagerComponent) multiTouchManagerComponent->SetDraggableGameObjects(draggables_);
}

void GameManager::Update() {
    // The pause between rounds advances only here; without this call the next round would not
    // begin.
    roundCompleteTimeTrigger.Update();
    UpdateBoxesInRange();
}

// The flag is worked out afresh each frame from the waiting copies. A copy in flight has already
// left that list, so ForceScaleUp keeps its box swollen instead.
void GameManager::UpdateBoxesInRange() {
    if (!multiTouchManagerComponent) return;
    // A box swells while any copy that a finger holds lies over it, and rests when none does.
    for (BoxComponent* box : boxComponents) {
        if (!box) continue;
        bool inRange = false;
        for (SortItemComponent* item : newSortItemComponents) {
            if (!item->sortItemTouchComponent ||
                !multiTouchManagerComponent->IsTouchedGameObjectAlreadyInActiveList(
                    item->sortItemTouchComponent))
                continue;
            if (box->Contains(item->GetTransform().Position())) inRange = true;
        }
        box->ItemInRange = inRange;
    }
}

void GameManager::PrepareRound() {
    // Nothing is prepared once the game has completed, so completion is not triggered from here a
    // second time.
    if (Completed()) return;
    if (sortItemsSpriteList.empty()) {
        MinigameComplete();
        return;
    }
    PrepareSortItems(sortItemsSpriteList.front());
    // Alignment has to come before PopIn, which stores each copy's current place as the one it
    // later glides back to.
    SortItemsAligner::AlignSortItemsToBoxes(newSortItemComponents, boxComponents, mainCamera, kTopOffset);
    SortItemsAligner::CenterSortItemBetweenFirstAndThird(newSortItemComponents);
    PopIn();
    // The picture is dropped only after the round is built, so the list holds just the pictures of
    // later rounds.
    sortItemsSpriteList.erase(sortItemsSpriteList.begin());
    ++roundsStarted_;
}

void GameManager::PrepareSortItems(const engine::Sprite* sprite) {
    if (!sortItemComponentPrefab || !sortItemsHolder) return;
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<SizeType> sizesLeft{SizeType::Small, SizeType::Medium, SizeType::Large};
    itemsToSortInRound = kSizeCount;
    for (int i = 0; i < kSizeCount; ++i) {
        engine::SceneObject* obj = rt.Instantiate(sortItemComponentPrefab, sortItemsHolder);
        auto* item = obj->GetComponent<SortItemComponent>();
        if (!item) {
            rt.Destroy(obj);
            // A copy that cannot be used must not be counted, or the round would wait for a
            // landing that never comes.
            --itemsToSortInRound;
            continue;
        }
        // The copy stays untouchable and hidden until PopIn shows it and its pop has finished.
        SetTouchEnabled(item, false);
        obj->SetActive(false);
        obj->transform.SetLocalScale({1.0f, 1.0f, 1.0f});
        item->ShowBubble(true, true);
        item->SetSortingOrder(item->DefaultSortingOrder());
        // Sizes are drawn without repeats. From Small, Medium, Large a pick of 1 gives Medium and
        // leaves Small, Large; a second pick of 1 then gives Large.
        const int pick = rt.Rng().Range(0, static_cast<int>(sizesLeft.size()));
        const SizeType size = sizesLeft[static_cast<std::size_t>(pick)];
        sizesLeft.erase(sizesLeft.begin() + pick);
        item->SetItem(sprite, size);
        item->SetMatchingBoxComponent(FindMatchingBoxComponent(size));
        newSortItemComponents.push_back(item);
        draggables_[static_cast<std::size_t>(i)] = item->sortItemTouchComponent;
    }
    if (multiTouchManagerComponent) multiTouchManagerComponent->SetDraggableGameObjects(draggables_);
}

void GameManager::PopIn() {
    engine::Ref<GameManager> self(this);
    for (std::size_t i = 0; i < newSortItemComponents.size(); ++i) {
        SortItemComponent* item = newSortItemComponents[i];
        engine::SceneObject* obj = &item->Object();
        // Must run while the copy stands at its aligned place, before any drag can move it.
        item->CacheStartPosition();
        obj->transform.SetLocalScale({0.0f, 0.0f, 0.0f});
        obj->SetActive(true);
        engine::Tween::Kill(obj);
        const bool last = i + 1 == newSortItemComponents.size();
        engine::Ref<SortItemComponent> ref(item);
        // The delays are 0.3, 0.6 and 0.9 seconds for the first three copies, so they appear one
        // after another. Each can be grabbed once its own pop ends, while the hint waits for the
        // last one.
        shared::frame::PopIn(
            obj, {1.0f, 1.0f, 1.0f},
            {.time = kPopTime, .delay = static_cast<float>(i + 1) * kPopStagger, .sound = "popBalloon1"})
            .OnComplete([self, ref, last] {
                if (ref) SetTouchEnabled(ref.Get(), true);
                if (last && self) self->StartHint(true);
            });
    }
}

BoxComponent* GameManager::FindMatchingBoxComponent(SizeType sizeType) const {
    for (BoxComponent* box : boxComponents)
        if (box && box->Size() == sizeType) return box;
    return nullptr;
}

BoxComponent* GameManager::FindInsideBox(const SortItemComponent* sortItemComponent) const {
    if (!sortItemComponent) return nullptr;
    const engine::Vec3 p = sortItemComponent->GetTransform().Position();
    for (BoxComponent* box : boxComponents)
        if (box && box->Contains(p)) return box;
    return nullptr;
}

SortItemComponent* GameManager::FindUnsortedSortItemComponent() const {
    for (SortItemComponent* item : newSortItemComponents)
        if (item && item->Object().Parent() == sortItemsHolder) return item;
    return nullptr;
}

void GameManager::HandleOnBeginTouch(SortItemTouchComponent* touch) {
    SortItemComponent* item = touch->sortItemComponent;
    StartHint(false);
    if (!item) return;
    item->SetSortingOrder(item->DefaultSortingOrder() + kHeldOrderRaise);
    item->ShowBubble(false, false);
}

void GameManager::HandleOnMoveTouch(SortItemTouchComponent* touch) {
    SortItemComponent* item = touch->sortItemComponent;
    StartHint(false);
    if (!item) return;
    BoxComponent* box = FindInsideBox(item);
    // Passing over a wrong box does nothing while the finger is down; only letting go there counts
    // as a mistake.
    if (!box || box != item->MatchingBoxComponent()) return;
    // Switched off before the flight, so that further drags cannot pull the copy off its path.
    touch->SetEnabled(false);
    ItemToCorrectPosition(item);
}

void GameManager::HandleOnEndTouch(SortItemTouchComponent* touch) {
    SortItemComponent* item = touch->sortItemComponent;
    touch->SetEnabled(false);
    if (!item) return;
    BoxComponent* own = item->MatchingBoxComponent();
    // The copy's own box is tested first and directly, so it wins even if another box earlier in
    // the list also contains the point.
    if (own && own->Contains(item->GetTransform().Position())) {
        ItemToCorrectPosition(item);
        return;
    }
    // From default + 5 while held to default + 4, so a copy on its way back is drawn below one
    // still held by another finger.
    item->SetSortingOrder(item->SortingOrder() - 1);
    if (FindInsideBox(item))
        WrongPosition(item);
    else
        ItemToStartPosition(item);
}

// The height scales with the box: one at y -4.8 with scale 0.65 gives -4.8 + 1.3 = -3.5, and with
// scale 1.3 it gives -2.2.
engine::Vec3 GameManager::LandingPoint(const BoxComponent& box) {
    const engine::Vec3 b = box.GetTransform().Position();
    const float s = box.GetTransform().LossyScale().x;
    return {b.x, b.y + 2.0f * s, b.z};
}

void GameManager::ItemToCorrectPosition(SortItemComponent* item) {
    if (multiTouchManagerComponent)
        multiTouchManagerComponent->RemoveFromActiveDraggableGameObjectsByGameObject(
            item->sortItemTouchComponent);
    BoxComponent* box = item->MatchingBoxComponent();
    if (!box) {
        ItemToStartPosition(item);
        return;
    }
    // Stays set until ItemArrived clears it, holding the box open for the whole flight.
    box->ForceScaleUp = true;
    auto it = std::find(newSortItemComponents.begin(), newSortItemComponents.end(), item);
    if (it != newSortItemComponents.end()) newSortItemComponents.erase(it);
    oldSortItemComponents.push_back(item);
    PlaySound("itemJumpToBox");

    // An arc over the box: both inner control points half way across, 6 box units up.
    engine::SceneObject* obj = &item->Object();
    const engine::Vec3 p = obj->transform.Position();
    const engine::Vec3 b = box->GetTransform().Position();
    const float s = box->GetTransform().LossyScale().x;
    // For a copy at x 1.2 and a box at (5.2, -4.8) with scale 1.3, the control point is x 5.2 -
    // 2.0 = 3.2 and y -4.8 + 7.8 = 3.0.
    const engine::Vec3 control{b.x + (p.x - b.x) * 0.5f, b.y + 6.0f * s, 0.0f};
    // Earlier tweens on the copy end before the two below start; killing later would stop those as
    // well, since they belong to the same object.
    engine::Tween::Kill(obj);
    engine::Ref<GameManager> self(this);
    engine::Ref<SortItemComponent> itemRef(item);
    engine::Ref<BoxComponent> boxRef(box);
    engine::Tween::Path(obj, p, control, control, LandingPoint(*box), kFlightTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, itemRef, boxRef] {
            if (self && itemRef && boxRef) self->ItemArrived(itemRef.Get(), boxRef.Get());
        });
    // Half way through the flight the tool drops behind the box's front.
    engine::Tween::Value(obj, 0.0f, 1.0f, kBehindFrontDelay).OnComplete([itemRef] {
        if (itemRef) itemRef->SetSortingOrder(kInBoxSortingOrder);
    });
}

void GameManager::ItemArrived(SortItemComponent* item, BoxComponent* box) {
    engine::SceneObject* obj = &item->Object();
    // Under the box's root the copy swells and shrinks together with the box from now on.
    if (box->Root()) obj->SetParent(box->Root(), true);
    box->ForceScaleUp = false;
    PlaySound("itemPlacedOk");
    const engine::Vec3 p = obj->transform.Position();
    if (auto* stars = shared::particles::VfxBrightStars::Instance()) stars->BurstStars({p.x, p.y});
    // Counted on landing, not on release, so the round cannot end while a copy is still in the
    // air.
    if (--itemsToSortInRound > 0) return;
    engine::Ref<GameManager> self(this);
    roundCompleteTimeTrigger.Start(RoundCompleteDelay, [self] {
        if (self) self->PrepareRound();
    });
}

// The copy glides home only after the shake reports back, or at once when there is no holder
// prefab.
void GameManager::WrongPosition(SortItemComponent* item) {
    if (!wrongHolderComponentPrefab) {
        ItemToStartPosition(item);
        return;
    }
    engine::Ref<GameManager> self(this);
    engine::Ref<SortItemComponent> ref(item);
    shared::frame::WrongDrop(wrongHolderComponentPrefab, &item->Object(), [self, ref] {
        if (!self || !ref) return;
        // The shake may still be turning the holder: the copy comes back upright.
        ref->GetTransform().SetLocalRotation(0.0f);
        self->ItemToStartPosition(ref.Get());
    });
}

// Touch stays off for the 0.2 second glide. The drawing order and the bubble are restored at its
// end, which undoes what HandleOnBeginTouch changed.
void GameManager::ItemToStartPosition(SortItemComponent* item) {
    StartHint(true);
    SetTouchEnabled(item, false);
    engine::Ref<SortItemComponent> ref(item);
    shared::frame::GlideBack(&item->Object(), item->StartPosition(), kReturnTime).OnComplete([ref] {
        if (!ref) return;
        SetTouchEnabled(ref.Get(), true);
        ref->SetSortingOrder(ref->DefaultSortingOrder());
        ref->ShowBubble(true, false);
    });
}

void GameManager::MinigameComplete() {
    CompleteLettingGo(multiTouchManagerComponent);
}

std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    SortItemComponent* item = FindUnsortedSortItemComponent();
    if (!item || !item->MatchingBoxComponent()) return std::nullopt;
    const engine::Vec3 p = item->GetTransform().Position();
    const engine::Vec3 g = item->MatchingBoxComponent()->GetTransform().Position();
    // Both ends are shifted from the objects' positions: a box at (-5.2, -4.8) gives a goal of
    // (-3.95, -4.8).
    return shared::frame::HintMove{p + kHintStartOffset, g + kHintGoalOffset};
}

// "waiting" drops when a copy takes off and itemsToSortInRound when it lands, so the two differ
// during a flight.
void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, roundsToPlay, roundsStarted_, itemsToSortInRound);
    fields["picturesLeft"] = sortItemsSpriteList.size();
    fields["waiting"] = newSortItemComponents.size();
    fields["placed"] = oldSortItemComponents.size();
    DescribeFrame(fields);
}

}  // namespace minigames::mg15
