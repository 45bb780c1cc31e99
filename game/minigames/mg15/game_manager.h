#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/app/time_trigger.h"
#include "game/minigames/mg15/size_type.h"
#include "game/minigames/mg15/sort_items_configuration.h"
#include "game/shared/frame/minigame_manager.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace minigames::mg15 {

class BoxComponent;
class SortItemComponent;
class SortItemTouchComponent;

// Tool sizes: each round one tool comes three times, small, medium and large, in soap bubbles
// above three boxes of those sizes; each copy is dragged into the box of its size (it jumps in as
// soon as it is over it). One round per tool picture, then the winning screen.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    void AdjustCameraSize() { AdjustCamera(mainCamera ? mainCamera : engine::Camera::Main()); }
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {1.0f, false, 1.0f},
        .hintVariant = shared::frame::HintVariant::RestartWithFlag,
        .hintGlide = 0.9f};
    static constexpr float RoundCompleteDelay = 1.0f;
    static constexpr float kTopOffset = 3.0f;
    static constexpr engine::Vec3 kHintStartOffset{1.2f, -1.1f, 0.0f};
    static constexpr engine::Vec3 kHintGoalOffset{1.25f, 0.0f, 0.0f};
    static constexpr float kFlightTime = 0.6f;
    static constexpr float kBehindFrontDelay = 0.3f;
    static constexpr int kInBoxSortingOrder = 3;  // between a box's back and its front
    static constexpr int kHeldOrderRaise = 5;
    static constexpr float kPopTime = 0.4f;
    static constexpr float kPopStagger = 0.3f;
    static constexpr float kReturnTime = 0.2f;

    // Scene data.
    int roundsToPlay = 5;
    std::vector<BoxComponent*> boxComponents;
    SortItemsConfiguration configuration;
    engine::Camera* mainCamera = nullptr;
    engine::SceneObject* sortItemsHolder = nullptr;
    engine::Prefab sortItemComponentPrefab;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;
    engine::Prefab wrongHolderComponentPrefab;
    shared::touch_manager::MultiTouchManagerComponent* multiTouchManagerComponent = nullptr;

    // The round's copies not yet placed, every placed copy, the tool pictures still to play.
    std::vector<SortItemComponent*> newSortItemComponents;
    std::vector<SortItemComponent*> oldSortItemComponents;
    std::vector<const engine::Sprite*> sortItemsSpriteList;
    int itemsToSortInRound = 0;
    TimeTrigger roundCompleteTimeTrigger;

    // The first box of that size, or none.
    BoxComponent* FindMatchingBoxComponent(SizeType sizeType) const;
    // The first box (list order) whose drop area holds the copy's position, or none.
    BoxComponent* FindInsideBox(const SortItemComponent* sortItemComponent) const;
    // The copy the hint shows: the first of the round still waiting in the holder (a copy shaking
    // in a wrong holder is skipped), or none.
    SortItemComponent* FindUnsortedSortItemComponent() const;

    void HandleOnBeginTouch(SortItemTouchComponent* touch);
    void HandleOnMoveTouch(SortItemTouchComponent* touch);
    void HandleOnEndTouch(SortItemTouchComponent* touch);

    // Where a copy lands in its box.
    static engine::Vec3 LandingPoint(const BoxComponent& box);
    int RoundsStarted() const { return roundsStarted_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override;
    void Start() override { PrepareRound(); }
    void Update() override;

  private:
    void PrepareRound();
    void PrepareSortItems(const engine::Sprite* sprite);
    void PopIn();
    void ItemToCorrectPosition(SortItemComponent* item);
    void ItemArrived(SortItemComponent* item, BoxComponent* box);
    void WrongPosition(SortItemComponent* item);
    void ItemToStartPosition(SortItemComponent* item);
    void UpdateBoxesInRange();
    void MinigameComplete();

    std::vector<shared::touch_manager::DraggableGameObject*> draggables_;
    int roundsStarted_ = 0;
};

}  // namespace minigames::mg15
