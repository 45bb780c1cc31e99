#pragma once

#include <array>
#include <optional>

#include "engine/core/object.h"
#include "game/shared/frame/minigame_manager.h"

namespace minigames::mg04 {

class BinController;
class BinItemController;

// Three laundry bins of three colours stand in a row; clothes on pins come in waves of three, one
// for each bin, and go into the bin of their colour. Three waves a round, three rounds, then the
// winning screen.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{.camera = {1.0f, false, 0.2f},
                                                         .hintVariant = shared::frame::HintVariant::Restart,
                                                         .hintGlide = 1.3f,
                                                         .handIsFirstChild = true};
    static constexpr int SORT_STEPS = 3;
    static constexpr int ROUNDS_TO_PLAY = 3;
    static constexpr int DifferentColors = 6;
    static constexpr std::array<float, 3> kBinX{-6.0f, 0.0f, 6.0f};
    static constexpr std::array<float, 3> kSlotX{-5.0f, 0.0f, 5.0f};
    static constexpr float kPopTime = 0.2f;
    static constexpr float kPopStep = 0.2f;
    static constexpr float kSmokeRise = 2.4f;
    static constexpr float kSinkDepth = 10.0f;
    static constexpr engine::Vec3 kAboveBin{0.0f, 6.1f, 0.0f};
    static constexpr engine::Vec3 kInBin{0.0f, 2.5f, 0.0f};
    static constexpr int kLandedOrder = 2;

    // Scene data.
    engine::Prefab binPrefab;
    engine::Prefab binItemPrefab;
    engine::Prefab wrongHolderComponentPrefab;
    engine::SceneObject* bins = nullptr;
    engine::SceneObject* itemsToSort = nullptr;

    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;
    int sortSteps = 0;
    int roundsToPlay = 0;
    int numberOfItemsToSort = 0;

    engine::SceneObject* Bins() const { return bins; }

    void OnMoveValidateItemsPosition(engine::SceneObject* item, int insideMachineId);
    void ValidateItemsPosition(engine::SceneObject* item, engine::Vec2 startPosition,
                               int insideWashingMachineId);

    // Whether the point lies in the bin's box (x and y).
    static bool InsideBin(const engine::SceneObject* bin, engine::Vec3 point);
    // Where a piece ends inside the bin.
    static engine::Vec3 LandingPoint(const BinController& bin);
    // The bin of the colour (first in container order), or null.
    BinController* BinOfColor(int colorId) const;
    // The piece the hint shows (the first waiting one) and its bin.
    struct Pairing {
        BinItemController* item = nullptr;
        BinController* bin = nullptr;
    };
    std::optional<Pairing> NextPairing() const;

    int RoundsStarted() const { return roundsStarted_; }
    int WavesSpawned() const { return wavesSpawned_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Start() override;

  private:
    void StartRound();
    void PrepareBins();
    void CleanBins();
    void PrepareSortItems();
    void SpawnWave();
    void ItemToBin(engine::SceneObject* item, BinController* bin);
    void ItemToStartPosition(engine::SceneObject* item, engine::Vec2 startPosition);
    void ItemLanded(engine::SceneObject* item, engine::SceneObject* bin);
    engine::Sequence AfterCleaning();

    int roundsStarted_ = 0;
    int wavesSpawned_ = 0;
};

}  // namespace minigames::mg04
