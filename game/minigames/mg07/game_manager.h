#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/app/time_trigger.h"
#include "game/shared/frame/minigame_manager.h"

namespace minigames::mg07 {

class BeeController;
class FlowerController;

// Three flowers of three different kinds pop up in a row. A bee flies in wanting one of them (its
// thought bubble shows which); the child drags it there, it settles and from then on circles that
// flower. After three bees the row drops away and three new flowers pop up; after three rows the
// winning screen starts.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {1.0f, false, 0.3f}, .hintVariant = shared::frame::HintVariant::Restart, .hintGlide = 1.3f};
    static constexpr int RoundsToPlay = 3;
    static constexpr int kFlowerKinds = 10;
    static constexpr int kFlowersPerRow = 3;
    static constexpr engine::Vec3 kHintStartOffset{1.5f, -0.75f, 0.0f};
    static constexpr engine::Vec3 kHintGoalOffset{1.5f, 2.0f, 0.0f};
    static constexpr int kReturnedOrder = 10;
    static constexpr int kLandingOrder = 6;
    static constexpr float kReturnTime = 0.3f;
    static constexpr float kWrongShakeTime = 0.5f;
    static constexpr float kLandTime = 0.5f;
    static constexpr float kPopTime = 0.4f;
    static constexpr float kPopStep = 0.3f;
    static constexpr float kDropDistance = 10.0f;
    static constexpr float kDropTime = 0.5f;
    static constexpr float kDropDelay = 0.8f;
    static constexpr float kDropStep = 0.2f;
    static constexpr float kAfterDropDelay = 0.4f;
    static constexpr const char* kBeeArrivedSignal = "BeeInTimelineEndSignal";

    // Scene data.
    engine::Prefab wrongHolderPrefab;
    std::vector<FlowerController*> flowerControllers;  // left to right
    BeeController* beeController = nullptr;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;
    engine::Timeline* beeInTimelinePlayableDirector = nullptr;

    TimeTrigger beeDelay;
    int goalFlowerId = 0;
    int roundsRemaining = RoundsToPlay;
    std::vector<int> currentRoundFlowers;

    const std::vector<FlowerController*>& FlowerControllers() const { return flowerControllers; }

    void OnMoveValidateItemsPosition(BeeController* bee, int insideSlotId);
    void ValidateItemsPosition(BeeController* bee, engine::Vec2 startPosition, int insideSlotId);
    void BeeInTimelineEndSignal();
    void PlayBeeInTimeline();

    void InitMinigame();
    void HideFlowers();
    void NewRound();
    void PrepareNewRound();
    void SpawnBee();
    void SpawnFlowersPopAnimation(const std::vector<int>& flowerIds,
                                  engine::Callback<void()> flowersSpawnedCallback);
    void UnspawnFlowersAnimation(engine::Callback<void()> flowersUnspawnedCallback);
    void ItemToSlot(BeeController* itemController, FlowerController* slotController);
    void ItemToStartPosition(engine::SceneObject* item, engine::Vec2 startPosition, float jumpDelay,
                             engine::SceneObject* previousParent);
    // n different flower ids out of the ten, in a random order.
    // Fills `ids` (its storage is kept between rounds).
    static void GenerateRandomNumbersList(int listLength, std::vector<int>& ids);
    void MinigameComplete();

    // The flower the bee wants (the first of the row with its id), or null.
    FlowerController* GoalFlower() const;
    // A point well inside the flower's drop area (where a dragged bee lands at once).
    static engine::Vec3 LandingPoint(const FlowerController& flower);

    int BeesLanded() const { return beesLanded_; }
    int RowsStarted() const { return rowsStarted_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override { beeDelay.Update(); }

  private:
    // Back at the start (out of the holder when it came in one): the bee can be dragged again.
    void Returned();
    void Landed(BeeController* bee, FlowerController* flower, engine::SceneObject* previousParent);

    int beesLanded_ = 0;
    int rowsStarted_ = 0;
};

}  // namespace minigames::mg07
