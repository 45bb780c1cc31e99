#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/app/time_trigger.h"
#include "game/minigames/mg13/aeroplane_component.h"
#include "game/minigames/mg13/sort_item_component.h"
#include "game/shared/frame/minigame_manager.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace minigames::mg13 {

class SortItemTouchComponent;

// Aeroplane colours: three aeroplanes flown by the cat wait in a column, three sky friends in their
// colours wait in another; each friend dragged onto the aeroplane of its colour climbs in and the
// plane flies off. Several friends can be dragged at once. Three rounds, then the winning screen.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {1.0f, false, 0.5f},
        .hintVariant = shared::frame::HintVariant::RestartWithFlag,
        .hintGlide = 1.3f,
        .cameraAfterSong = true};
    static constexpr int DifferentAeroplaneColors = 5;
    static constexpr float TopBottomScreenOffset = 0.4f;
    static constexpr float ShapeInCorrectPositionDetectionDistance = 0.8f;  // not used by the play
    static constexpr float kItemsDelay = 1.0f;
    static constexpr float kRoundEndDelay = 4.8f;
    static constexpr float kDriveTime = 3.0f;
    static constexpr float kSpawnTime = 0.3f;
    static constexpr float kSpawnStagger = 0.2f;
    static constexpr float kToSeatTime = 0.3f;
    static constexpr float kReturnTime = 0.2f;
    static constexpr engine::Vec3 kHintStartOffset{1.0f, -1.0f, 0.0f};
    static constexpr engine::Vec3 kHintGoalOffset{2.0f, 0.0f, 0.0f};
    static constexpr std::array<engine::Vec3, 3> kAeroplanePositions{
        {{0.0f, 4.55f, 0.0f}, {0.0f, 0.4f, -1.0f}, {0.0f, -3.7f, -2.0f}}};
    static constexpr std::array<engine::Vec3, 3> kItemPositions{
        {{0.0f, 3.53f, 0.0f}, {0.0f, -0.34f, -1.0f}, {0.0f, -4.25f, -2.0f}}};

    // Scene data.
    engine::Prefab aeroplaneComponentPrefab;
    engine::Prefab sortItemComponentPrefab;
    engine::SceneObject* aeroplanesHolder = nullptr;
    engine::SceneObject* sortItemsHolder = nullptr;
    shared::touch_manager::MultiTouchManagerComponent* multiTouchManagerComponent = nullptr;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;
    engine::Prefab wrongHolderComponentPrefab;

    int maxNumberOfRounds = 3;
    std::vector<int> aeroplaneColors;
    int roundsToPlay = 0;
    TimeTrigger aeroplaneSpawnTimeTrigger;
    TimeTrigger validateRoundDelayTimeTrigger;

    const std::vector<AeroplaneComponent*>& CurrentAeroplaneComponents() const { return currentAeroplanes_; }
    const std::vector<SortItemComponent*>& CurrentSortItemComponents() const { return currentItems_; }

    void PrepareNewRound();
    std::vector<int> GenerateNewAeroplaneColors();
    void SpawnAeroplanes();
    void SpawnItemsToSort();
    AeroplaneComponent* FindMatchingAeroplane(const SortItemComponent* item) const;
    void RefreshMultitouchObjects();
    void DistributeItemsVisually(const std::vector<engine::SceneObject*>& itemsGroup);
    void CenterMiddleItemToVisualCenter(const std::map<std::string, float>& itemsPos,
                                        const std::vector<engine::SceneObject*>& itemsGroup);
    void HandleOnBeginTouch(SortItemTouchComponent* touch);
    void HandleOnMoveTouch(SortItemTouchComponent* touch);
    void HandleOnEndTouch(SortItemTouchComponent* touch);
    bool IsInsideAnyOtherGoalObject(const SortItemTouchComponent* touch) const;
    void ItemToCorrectPosition(SortItemComponent* item, AeroplaneComponent* aeroplane);
    void WrongPositionShape(SortItemTouchComponent* touch);
    void ItemToStartPosition(SortItemTouchComponent* touch);
    void ValidateRoundComplete();
    void RoundComplete();
    void MinigameComplete();
    // The first-frame step (rounds reset, first round prepared).
    void InitializeGame();

    int RoundsStarted() const { return roundsStarted_; }
    int RoundChecks() const { return roundChecks_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Start() override { InitializeGame(); }
    void Update() override {
        aeroplaneSpawnTimeTrigger.Update();
        validateRoundDelayTimeTrigger.Update();
    }

  private:
    static void MoveToY(engine::SceneObject* obj, float dy);

    std::vector<AeroplaneComponent*> currentAeroplanes_;
    std::vector<SortItemComponent*> currentItems_;
    int roundsStarted_ = 0;
    int roundChecks_ = 0;
};

}  // namespace minigames::mg13
