#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/shared/frame/minigame_manager.h"

namespace minigames::mg08 {

class CupcakeController;
class DispenserController;
class KidController;

// Five kid customers come to the cupcake shop one after another. Each thinks of a cupcake with one
// to three scoops of different colours; the dispenser offers exactly those scoops, the child
// stacks them on an empty cupcake bottom first and then gives the cupcake to the kid, who eats it
// and leaves. After the fifth customer the winning screen starts.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {1.0f, false, 0.5f},
        .hintVariant = shared::frame::HintVariant::RestartSinceFirst,
        .hintGlide = 0.9f,
        .handIsFirstChild = true};
    static constexpr int AllDifferentColors = 4;
    static constexpr int MaxCupcakeHeight = 3;
    static constexpr int MaxRoundsToPlay = 5;
    static constexpr int kKidSkins = 18;
    static constexpr float kOutOfSight = 8.0f;
    static constexpr float kKidMoveTime = 0.8f;
    static constexpr float kScoopFlight = 0.4f;
    static constexpr float kWrongFallDelay = 0.3f;
    static constexpr float kFallTime = 0.2f;
    static constexpr float kEatTime = 0.8f;
    static constexpr float kEatingWait = 2.5f;

    // Scene data.
    engine::Prefab cupcakePrefab;
    DispenserController* dispenser = nullptr;
    KidController* kid = nullptr;
    engine::Prefab wrongHolderPrefab;
    engine::SceneObject* cupcakeSpawnPosition = nullptr;

    int roundsToPlay = MaxRoundsToPlay;
    std::vector<int> kidList;
    std::vector<int> currentCupcakeGoal;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;

    engine::SceneObject* CurrentCupcake() const { return currentCupcake_.Get(); }
    void SetCurrentCupcake(engine::SceneObject* c) { currentCupcake_ = engine::Ref<engine::SceneObject>(c); }

    void OnMoveValidateScoopPosition(engine::SceneObject* item);
    void ToppingFall(engine::SceneObject* topping, float fallDelay, engine::SceneObject* previousParent);
    void OnMoveValidateCupcakePosition(engine::SceneObject* item);
    void KidEatCupcake();

    void StartRound();
    void NextCustomer(engine::Callback<void()> callback);
    void PrepareDispenser(engine::Callback<void()> callback);
    void SpawnCupcake();
    void ToppingToCupcake(engine::SceneObject* scoop);
    void WrongToppingToCupcake(engine::SceneObject* scoop);
    void PrepareCupcakeToFeed();
    void KidOut();
    void PrepareGame();
    void GenerateNewKids(std::vector<int>& kids);
    void GenerateGoalCupcake(std::vector<int>& colors);
    void MinigameComplete();

    // Whether the centre of the item's collider bounds lies inside or on the target's box (x, y).
    static bool CenterInsideBox(const engine::SceneObject& item, const engine::SceneObject& target);
    // The scoop the hint shows (the first of the wanted colour), or none.
    engine::SceneObject* WantedScoop() const;
    // Where a scoop is dropped to land on the cupcake (the centre of its box).
    engine::Vec3 CupcakeDropPoint() const;
    // Where the cupcake is dropped to feed the kid (the centre of the feeding area).
    engine::Vec3 FeedingPoint() const;

    int CustomersServed() const { return customersServed_; }
    const std::vector<int>& SkinsShown() const { return skinsShown_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override;
    void Start() override { StartRound(); }

  private:
    engine::Sequence AfterSeconds(float seconds, engine::Callback<void()> action);
    engine::Sequence FallLater(engine::Ref<engine::SceneObject> topping, float fallDelay,
                               engine::Ref<engine::SceneObject> previousParent);
    void FallDone(engine::SceneObject* topping, float fallDelay, engine::SceneObject* previousParent);
    CupcakeController* Cupcake() const;

    engine::Ref<engine::SceneObject> currentCupcake_;
    int customersServed_ = 0;
    std::vector<int> skinsShown_;
    std::vector<int> drawPool_;  // scratch of GenerateNewKids
};

}  // namespace minigames::mg08
