#pragma once

#include <optional>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/app/time_trigger.h"
#include "game/shared/frame/minigame_manager.h"

namespace minigames::mg05 {

class BusController;
class ShapeSlotController;
class SortItemController;

// A cat drives a bus with three shape windows onto the screen; three pictures (a cookie, a waffle,
// a slice of pizza ...) pop up beside the road and the child drags each onto the window of its
// shape. When all three are in, the bus drives off; after five buses the winning screen starts.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{.camera = {1.0f, false, 0.2f},
                                                         .hintVariant = shared::frame::HintVariant::Restart,
                                                         .hintGlide = 1.3f,
                                                         .handIsFirstChild = true};
    static constexpr int kRounds = 5;
    static constexpr int kItemsPerRound = 3;
    static constexpr float kItemSpacing = 5.0f;
    static constexpr float kBusStopX = -7.4f;
    static constexpr float kBusY = -4.0f;
    static constexpr float kBusEnterOffset = 3.0f;
    static constexpr float kBusLeaveOffset = 20.0f;
    static constexpr float kBusDriveTime = 3.0f;
    static constexpr float kBusOutDelay = 1.5f;
    static constexpr float kPopTime = 0.4f;
    static constexpr float kPopStep = 0.3f;
    static constexpr float kGlideTime = 0.3f;
    static constexpr float kWrongShake = 0.5f;
    static constexpr int kReturnedOrder = 10;
    static constexpr int kPlacedOrder = 6;

    // Scene data.
    BusController* busController = nullptr;
    engine::SceneObject* itemsToSortTransform = nullptr;
    engine::Prefab sortItemPrefab;
    engine::Prefab wrongHolderPrefab;
    std::vector<engine::Timeline*> cloudTimelines;

    std::vector<SortItemController*> currentShapeItemsToSort;
    int numberOfRounds = kRounds;
    int remainingItemsToSort = 0;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;
    TimeTrigger busOutDelay;

    BusController* Bus() const { return busController; }
    void OnMoveValidateItemsPosition(SortItemController* item, int insideSlotId);
    void ValidateItemsPosition(SortItemController* item, engine::Vec2 startPosition, int insideSlotId);
    void SpreadSortItemsEvenly(const std::vector<SortItemController*>& itemsToSort);
    void ItemToSlot(SortItemController* itemController, ShapeSlotController* goalSlotController);
    void ItemToStartPosition(engine::SceneObject* item, engine::Vec2 startPosition, float jumpDelay,
                             engine::SceneObject* previousParent);
    void BusInAnimation(engine::Callback<void()> doneCallback);
    void BusOutAnimation();
    void NewRound();
    void ShowNextItemsToSort();
    std::vector<SortItemController*> SpawnRandomSortItems();
    std::vector<int> GenerateGoalItemShapeTypes();
    void FoodsSpawnPopAnimation(engine::SceneObject* itemsToSort);
    void RandomizeClouds();
    void MinigameComplete();

    // The slot whose shape the item has (the first such slot), or none.
    ShapeSlotController* SlotOfShape(const SortItemController& item) const;
    // The first picture under the items holder (the one the hint shows), or none.
    SortItemController* FirstWaitingItem() const;

    int RoundsStarted() const { return roundsStarted_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override { busOutDelay.Update(); }

  private:
    void ItemPlaced(ShapeSlotController* slot);

    int roundsStarted_ = 0;
};

}  // namespace minigames::mg05
