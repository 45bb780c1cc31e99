#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "game/shared/frame/minigame_manager.h"

namespace minigames::mg03 {

class SnailSpineController;
class SortItemController;

// Three snails of three colours are dressed by dragging each accessory onto the snail of its
// colour: a hat, glasses, a scooter and a bag, after which they drive off. Three groups are dressed
// (the same three colours each time, in a new column order), then the winning screen starts.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {1.0f, false, 1.0f},
        .hintVariant = shared::frame::HintVariant::RestartSinceFirst,
        .hintGlide = 1.3f,
        .handIsFirstChild = true};
    static constexpr int DifferentSnailColors = 5;
    static constexpr float TopBottomScreenOffset = 0.4f;
    static constexpr int MaxNumberOfDressUpRounds = 3;
    static constexpr int kItemsPerRound = 3;
    static constexpr float kSnailsDelay = 1.0f;     // after a group's first items
    static constexpr float kNextGroupDelay = 3.5f;  // after the group's last bag
    static constexpr float kCompleteDelay = 0.2f;
    static constexpr float kDriveTime = 3.0f;
    static constexpr float kWrongShakeBeforeJump = 0.3f;
    static constexpr float kPopTime = 0.3f;  // the items' and the snails' pop-in, one after the other
    static constexpr float kPopStep = 0.2f;
    static constexpr float kSmokeRise = 1.0f;  // the puff above a snail popping in
    // Kind of the next round by the number of rounds still to come in the group: bag, scooter,
    // glasses, hat (counting down from 3, a group is dressed hat, glasses, scooter, bag).
    static constexpr std::array<int, 4> kDressUpOrder{0, 3, 1, 2};
    static constexpr std::array<engine::Vec3, 3> kItemPositions{
        {{0.0f, 3.53f, 0.0f}, {0.0f, -0.34f, -1.0f}, {0.0f, -4.25f, -2.0f}}};
    static constexpr std::array<engine::Vec3, 3> kSnailPositions{
        {{0.0f, 4.1f, 0.0f}, {0.0f, 0.3f, -1.0f}, {0.0f, -3.87f, -2.0f}}};

    // Scene data.
    engine::Prefab SnailPrefab;
    engine::Prefab SortItemPrefab;
    engine::Prefab WrongHolderPrefab;
    engine::SceneObject* Snails = nullptr;
    engine::SceneObject* SortItems = nullptr;

    std::vector<int> snailColors;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;
    int roundItemsToSortLeft = 0;
    int numberOfDressUpItems = 3;
    int numberOfDressUpRounds = 3;

    void PrepareNewRound();
    std::vector<int> GenerateNewSnails();
    void SpawnItemsToSort();
    void SpawnSnails();
    // The snails (child order) whose drop area holds the point in x and y.
    std::vector<SnailSpineController*> CheckCarsPositions(engine::Vec3 itemPosition) const;
    void OnMoveValidateItemsPosition(engine::SceneObject* item);
    void ValidateItemsPosition(engine::SceneObject* item, engine::Vec2 startPosition);
    void ItemToVehicle(engine::SceneObject* item, SnailSpineController* vehicle);
    void ItemToStartPosition(engine::SceneObject* item, engine::Vec2 startPosition, float jumpDelay);
    void MinigameComplete();

    // The accessory the hint shows (the first one waiting) and the snail it belongs on.
    struct Pairing {
        SortItemController* item = nullptr;
        SnailSpineController* snail = nullptr;
    };
    std::optional<Pairing> NextPairing() const;
    // Every waiting accessory with its snail, whether or not it can be dragged yet.
    std::vector<Pairing> Pairings() const;
    // Where the snail's accessories land (inside its drop area).
    static engine::Vec3 LandingPoint(const SnailSpineController& snail);
    // Whether the point lies in the snail's drop area (its box, in x and y).
    static bool InDropArea(const SnailSpineController& snail, engine::Vec3 point);

    int RoundsStarted() const { return roundsStarted_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Start() override;

  private:
    engine::Sequence CompleteLater();
    engine::Sequence SnailsLater();
    engine::Sequence NextGroupLater();
    SnailSpineController* SnailOfColor(int colorId) const;
    void ItemPlaced(engine::SceneObject* item, SnailSpineController* snail, int itemsLeft);
    void WrongDrop(engine::SceneObject* item, engine::Vec2 startPosition);

    int roundsStarted_ = 0;
};

}  // namespace minigames::mg03
