/*
 * Runs the rounds: deals three colours, pops in the aeroplanes, then the friends, and seats each
 * friend brought to the aeroplane of its colour. aeroplaneColors links the two spawns, and the
 * aeroplanes must come first because each friend looks up its match as it is created.
 * currentAeroplanes_ and currentItems_ hold only what still waits to be matched; seating a friend
 * shortens both and starts the delayed check that ends the round once no aeroplane is left.
 */
#include "game/minigames/mg13/game_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg13/sort_item_touch_component.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"
#include "game/shared/frame/pop_in.h"

namespace minigames::mg13 {

namespace {

void SetTouch(SortItemComponent* item, bool on) {
    if (item && item->sortItemTouchComponent) item->sortItemTouchComponent->SetEnabled(on);
}

template <typename T>
void Erase(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

constexpr const char* kTopItemBottomY = "topItemBottomY";
constexpr const char* kBottomItemTopY = "bottomItemTopY";

}  // namespace

void GameManager::InitializeGame() {
    roundsToPlay = maxNumberOfRounds;
    PrepareNewRound();
}

void GameManager::PrepareNewRound() {
    ++roundsStarted_;
    aeroplaneColors = GenerateNewAeroplaneColors();
    SpawnAeroplanes();
    // The last aeroplane starts to pop at 0.4 s and takes 0.3 s, so the column is complete at 0.7
    // s, before the friends come.
    aeroplaneSpawnTimeTrigger.Start(kItemsDelay, [this] { SpawnItemsToSort(); });
    StartHint(true);
}

std::vector<int> GameManager::GenerateNewAeroplaneColors() {
    std::vector<int> colors;
    for (int c = 0; c < DifferentAeroplaneColors; ++c) colors.push_back(c);
    engine::Runtime::Current().Rng().OrderById(colors);
    // Cutting the reordered 0 to 4 to three keeps the colours distinct: {3, 0, 4, 1, 2} gives {3,
    // 0, 4}. FindMatchingAeroplane relies on this, as it returns the first aeroplane of a colour.
    colors.resize(kAeroplanePositions.size());
    return colors;
}

void GameManager::SpawnAeroplanes() {
    currentAeroplanes_.clear();
    if (!aeroplanesHolder || !aeroplaneComponentPrefab) return;
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<engine::Vec3> positions(kAeroplanePositions.begin(), kAeroplanePositions.end());
    // Only the places are reordered here, while the friends take theirs in fixed order, so a
    // friend's row does not give away the row of its aeroplane.
    rt.Rng().OrderById(positions);
    for (std::size_t i = 0; i < positions.size() && i < aeroplaneColors.size(); ++i) {
        engine::SceneObject* obj = rt.Instantiate(aeroplaneComponentPrefab, aeroplanesHolder);
        obj->transform.SetLocalPosition(positions[i]);
        auto* plane = obj->GetComponent<AeroplaneComponent>();
        if (!plane) continue;
        plane->SetColor(aeroplaneColors[i]);
        engine::Vec3 scale = obj->transform.LocalScale();
        obj->transform.SetLocalScale(0.0f);
        currentAeroplanes_.push_back(plane);
        shared::frame::PopIn(
            obj, scale,
            {.time = kSpawnTime, .delay = kSpawnStagger * static_cast<float>(i), .sound = "elasticSpawn"});
    }
}

void GameManager::SpawnItemsToSort() {
    currentItems_.clear();
    if (!sortItemsHolder || !sortItemComponentPrefab) return;
    engine::Runtime& rt = engine::Runtime::Current();
    std::vector<int> kinds{0, 1, 2};
    rt.Rng().StableOrderByKey(kinds);
    std::vector<engine::SceneObject*> group;
    for (std::size_t i = 0; i < kItemPositions.size() && i < aeroplaneColors.size(); ++i) {
        engine::SceneObject* obj = rt.Instantiate(sortItemComponentPrefab, sortItemsHolder);
        auto* item = obj->GetComponent<SortItemComponent>();
        if (!item) continue;
        item->SetColor(aeroplaneColors[i], kinds[i]);
        obj->transform.SetLocalPosition(kItemPositions[i]);
        SetTouch(item, false);
        obj->SetActive(false);
        // The match is looked up once, while the list still holds the round's aeroplanes, and the
        // drag handlers use the stored pointer.
        item->MatchingAeroplaneComponent = FindMatchingAeroplane(item);
        currentItems_.push_back(item);
        group.push_back(obj);
    }
    RefreshMultitouchObjects();
    // The layout measures the friends through their transforms, so it must run before the scales
    // are zeroed below. The start positions are cached after it, or a missed friend would return
    // to its unadjusted row.
    DistributeItemsVisually(group);
    for (SortItemComponent* item : currentItems_) item->CacheStartPosition();
    for (std::size_t i = 0; i < currentItems_.size(); ++i) {
        engine::SceneObject* obj = &currentItems_[i]->Object();
        obj->transform.SetLocalScale(0.0f);
        obj->SetActive(true);
        engine::Ref<SortItemComponent> ref(currentItems_[i]);
        shared::frame::PopIn(
            obj, {1.0f, 1.0f, 1.0f},
            {.time = kSpawnTime, .delay = kSpawnStagger * static_cast<float>(i), .sound = "spawnPop"})
            .OnComplete([ref] {
                // Touch opens as each pop ends, at 0.3, 0.5 and 0.7 s, so a drag cannot start on a
                // friend that is still growing.
                if (ref) SetTouch(ref.Get(), true);
            });
    }
}

AeroplaneComponent* GameManager::FindMatchingAeroplane(const SortItemComponent* item) const {
    if (!item) return nullptr;
    for (AeroplaneComponent* plane : currentAeroplanes_)
        if (plane && plane->ColorId() == item->ColorId()) return plane;
    return nullptr;
}

void GameManager::RefreshMultitouchObjects() {
    if (!multiTouchManagerComponent) return;
    multiTouchManagerComponent->ClearDraggableGameObjects();
    for (SortItemComponent* item : currentItems_)
        if (item && item->sortItemTouchComponent)
            multiTouchManagerComponent->AddDraggableGameObject(item->sortItemTouchComponent);
}

// dy is a shift added to the current world height, not the height to reach.
void GameManager::MoveToY(engine::SceneObject* obj, float dy) {
    engine::Vec3 p = obj->transform.Position();
    obj->transform.SetPosition({p.x, p.y + dy, p.z});
}

void GameManager::DistributeItemsVisually(const std::vector<engine::SceneObject*>& itemsGroup) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam || itemsGroup.size() < 3) return;
    const float screenTop = cam->ViewportToWorldPoint({0.0f, 1.0f, 0.0f}).y;
    const float screenBottom = cam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).y;
    auto* top = itemsGroup.front()->GetComponent<SortItemComponent>();
    auto* bottom = itemsGroup[2]->GetComponent<SortItemComponent>();
    if (!top || !bottom) return;
    std::map<std::string, float> itemsPos;
    // With the screen top at 6 and the friend's top at 5.9, the shift is 6 - 0.4 - 5.9 = -0.3,
    // leaving the top at 5.6. The lower edge is read after the move because the gap for the middle
    // friend depends on it.
    MoveToY(itemsGroup.front(), screenTop - TopBottomScreenOffset - top->TopWorldSpineY());
    itemsPos[kTopItemBottomY] = top->BottomWorldSpineY();
    MoveToY(itemsGroup[2], screenBottom + TopBottomScreenOffset - bottom->BottomWorldSpineY());
    itemsPos[kBottomItemTopY] = bottom->TopWorldSpineY();
    CenterMiddleItemToVisualCenter(itemsPos, itemsGroup);
}

void GameManager::CenterMiddleItemToVisualCenter(const std::map<std::string, float>& itemsPos,
                                                 const std::vector<engine::SceneObject*>& itemsGroup) {
    if (itemsGroup.size() < 2) return;
    auto* middle = itemsGroup[1]->GetComponent<SortItemComponent>();
    auto topIt = itemsPos.find(kTopItemBottomY);
    auto bottomIt = itemsPos.find(kBottomItemTopY);
    if (!middle || topIt == itemsPos.end() || bottomIt == itemsPos.end()) return;
    // A gap from 3 down to -2 has its middle at 0.5. The friend's drawn centre is brought there
    // rather than its origin, which need not lie at that centre.
    const float goal = 0.5f * (topIt->second + bottomIt->second);
    const float centre = 0.5f * (middle->TopWorldSpineY() + middle->BottomWorldSpineY());
    MoveToY(itemsGroup[1], goal - centre);
}

void GameManager::HandleOnBeginTouch(SortItemTouchComponent* touch) {
    StartHint(false);
    if (touch->sortItemComponent) touch->sortItemComponent->ToFront(true);
}

void GameManager::HandleOnMoveTouch(SortItemTouchComponent* touch) {
    StartHint(false);
    SortItemComponent* item = touch->sortItemComponent;
    if (!item || !item->MatchingAeroplaneComponent) return;
    // The friend is seated as soon as it enters its own drop area, without waiting for the finger
    // to lift. Other aeroplanes are judged only at the release.
    if (!item->MatchingAeroplaneComponent->Contains(item->GetTransform().Position())) return;
    touch->SetEnabled(false);
    ItemToCorrectPosition(item, item->MatchingAeroplaneComponent);
}

void GameManager::HandleOnEndTouch(SortItemTouchComponent* touch) {
    touch->SetEnabled(false);
    SortItemComponent* item = touch->sortItemComponent;
    if (!item || !item->MatchingAeroplaneComponent) return;
    // The friend's own aeroplane has to be tested first, since IsInsideAnyOtherGoalObject checks
    // all waiting aeroplanes, this one included.
    if (item->MatchingAeroplaneComponent->Contains(item->GetTransform().Position()))
        ItemToCorrectPosition(item, item->MatchingAeroplaneComponent);
    else if (IsInsideAnyOtherGoalObject(touch))
        WrongPositionShape(touch);
    else
        ItemToStartPosition(touch);
}

// Aeroplanes that already have their friend are off the list, so a drop on one about to leave
// counts as a plain miss.
bool GameManager::IsInsideAnyOtherGoalObject(const SortItemTouchComponent* touch) const {
    engine::Vec3 p = touch->GetTransform().Position();
    for (AeroplaneComponent* plane : currentAeroplanes_)
        if (plane && plane->Contains(p)) return true;
    return false;
}

void GameManager::ItemToCorrectPosition(SortItemComponent* item, AeroplaneComponent* aeroplane) {
    if (multiTouchManagerComponent && item->sortItemTouchComponent)
        multiTouchManagerComponent->RemoveFromActiveDraggableGameObjectsByGameObject(
            item->sortItemTouchComponent);
    // Both leave the lists at once rather than on arrival, so the hint and any other friend being
    // dragged no longer meet this aeroplane.
    Erase(currentAeroplanes_, aeroplane);
    Erase(currentItems_, item);
    RefreshMultitouchObjects();

    engine::SceneObject* obj = &item->Object();
    engine::Tween::Kill(obj);
    // The seat becomes the parent first, so local zero is the seat and local scale 1 takes on the
    // seat's own scale.
    if (aeroplane->ItemHolderTransform()) obj->SetParent(aeroplane->ItemHolderTransform(), true);
    engine::Tween::Scale(obj, 1.0f, kToSeatTime).SetEase(engine::Ease::OutSine);
    engine::Ref<SortItemComponent> itemRef(item);
    engine::Ref<AeroplaneComponent> planeRef(aeroplane);
    engine::Tween::MoveLocal(obj, {0.0f, 0.0f, 0.0f}, kToSeatTime)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([itemRef, planeRef] {
            PlaySound("itemPlacedOk");
            if (itemRef) {
                engine::Vec3 p = itemRef->GetTransform().Position();
                if (auto* stars = shared::particles::VfxBrightStars::Instance())
                    stars->BurstStars({p.x, p.y});
            }
            if (planeRef) planeRef->DriveAway(kDriveTime);
        });
    // The seat move, take-off delay and flight take 0.3 + 1 + 3 = 4.3 s, so the check at 4.8 s
    // comes after the flight but before the aeroplane is destroyed.
    validateRoundDelayTimeTrigger.Start(kRoundEndDelay, [this] { ValidateRoundComplete(); });
}

void GameManager::WrongPositionShape(SortItemTouchComponent* touch) {
    WrongDropThenReturn(wrongHolderComponentPrefab, touch, &GameManager::ItemToStartPosition);
}

void GameManager::ItemToStartPosition(SortItemTouchComponent* touch) {
    StartHint(true);
    // Touch stays off for the 0.2 s of the way back, so a new grab cannot compete with the tween.
    touch->SetEnabled(false);
    SortItemComponent* item = touch->sortItemComponent;
    if (!item) return;
    engine::Ref<SortItemTouchComponent> ref(touch);
    // The start position carries the friend's own depth, so the return also takes it out of front.
    engine::Tween::Move(&touch->Object(), item->StartPosition, kReturnTime)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([ref] {
            if (ref) ref->SetEnabled(true);
        });
}

void GameManager::ValidateRoundComplete() {
    ++roundChecks_;
    // While aeroplanes still wait the check does nothing; a later seating starts another.
    if (currentAeroplanes_.empty()) RoundComplete();
}

void GameManager::RoundComplete() {
    --roundsToPlay;
    if (roundsToPlay <= 0)
        MinigameComplete();
    else
        PrepareNewRound();
}

void GameManager::MinigameComplete() {
    CompleteOnce();
}

std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    if (currentAeroplanes_.empty() || currentItems_.empty()) return std::nullopt;
    // Friends are listed from the top row down and Erase keeps the order, so the hint shows the
    // highest one still waiting.
    SortItemComponent* item = currentItems_.front();
    if (!item || !item->MatchingAeroplaneComponent) return std::nullopt;
    engine::Vec3 p = item->GetTransform().Position();
    engine::Vec3 goal = item->MatchingAeroplaneComponent->GetTransform().Position();
    return shared::frame::HintMove{p + kHintStartOffset, goal + kHintGoalOffset};
}

void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, aeroplaneColors, roundsToPlay);
    fields["aeroplanesWaiting"] = currentAeroplanes_.size();
    fields["friendsWaiting"] = currentItems_.size();
    DescribeFrame(fields);
}

}  // namespace minigames::mg13
