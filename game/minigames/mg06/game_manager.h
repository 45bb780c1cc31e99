#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/shared/frame/minigame_manager.h"

namespace minigames::mg06 {

class BasketController;
class BunnyController;
class GarageDoorController;
class ShelfController;
class ShelfItemController;

// The cooking shop: behind a garage door conveyor shelves carry 24 ingredients; the bunny asks for
// nine of them one after another (three from each of the first three shelves) and shows the wanted
// one in its bubble. The child picks it off its shelf, it jumps into the basket and the bunny
// cheers. After the ninth the winning screen starts.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{.camera = {8.0f, true, 1.0f}};
    static constexpr int kIngredientCount = 24;
    static constexpr int kRequestedShelves = 3;
    static constexpr float kDoorDelay = 0.8f;
    static constexpr int kFirstHintWait = 3;
    static constexpr int kLaterHintWait = 8;
    static constexpr float kHintShownTime = 10.0f;
    static constexpr int kInFlightOrder = 19;
    static constexpr int kHeldOrder = 21;

    // Scene data.
    BunnyController* bunnyController = nullptr;
    GarageDoorController* garageDoorController = nullptr;
    BasketController* basketController = nullptr;
    engine::SceneObject* itemSpawnerShelves = nullptr;
    engine::ParticleEmitter* fingerStarsParticles = nullptr;
    engine::SpriteMask* shelvesWindow = nullptr;  // the mask the shelf ingredients are drawn in

    int CurrentGoal = -1;
    std::vector<int> goalItems;
    int hintWaitTime = kFirstHintWait;
    std::vector<int> secondShelfItems;

    BasketController* Basket() const { return basketController; }
    ShelfItemController* GoalItem() const { return goalItem_.Get(); }
    ShelfController* LastConveyorStopped() const { return lastConveyorStopped_.Get(); }

    void NextToyDesire();
    ShelfItemController* FindGoalToy(int id) const;
    void StopAndHideHint();
    void BurstFingerParticles(engine::Vec3 pos);
    void JumpItemToBasket(ShelfItemController* shelfItem);
    void StopConveyor(ShelfController* shelf);
    void StartShelfConveyors(bool b);
    void EnableShelfItemsTouch(bool b);
    void SetToysImagesToShelves(const std::vector<int>& toolItems);
    std::vector<int> GenerateAllItemsPool();
    std::vector<int> GenerateGoalObjectsList(std::vector<int> selectedToys);
    void MinigameCompleted();

    // Whether a world point lies inside the window where the shelves show (everywhere without one).
    bool InsideShelvesWindow(engine::Vec2 p) const;
    // Every ingredient still on a shelf, shelves in order, then ingredients in order.
    std::vector<ShelfItemController*> ShelfItems() const;
    std::vector<ShelfController*> Shelves() const;
    // The same walks without a list, for play (no allocation in a frame).
    template <typename F>
    void ForEachShelf(F&& f) const;
    template <typename F>
    void ForEachShelfItem(F&& f) const;
    // A request is open: the wanted ingredient waits on its shelf to be picked.
    bool RequestOpen() const { return requestOpen_; }
    int RequestsMade() const { return requestsMade_; }

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Start() override;

  private:
    engine::Sequence HintTimer();
    engine::Sequence LandingSequence(engine::Ref<engine::SceneObject> item);
    void Landed(engine::SceneObject* item);

    engine::Ref<ShelfItemController> goalItem_;
    engine::Ref<ShelfController> lastConveyorStopped_;
    engine::Ref<ShelfItemController> hintItem_;
    engine::SequenceHandle hintCoroutine_;
    bool requestOpen_ = false;
    int requestsMade_ = 0;
};

template <typename F>
void GameManager::ForEachShelf(F&& f) const {
    if (!itemSpawnerShelves) return;
    for (int s = 0; s < itemSpawnerShelves->ChildCount(); ++s)
        if (auto* shelf = itemSpawnerShelves->Child(s)->GetComponent<ShelfController>()) f(shelf);
}

template <typename F>
void GameManager::ForEachShelfItem(F&& f) const {
    if (!itemSpawnerShelves) return;
    for (int s = 0; s < itemSpawnerShelves->ChildCount(); ++s) {
        engine::SceneObject* shelf = itemSpawnerShelves->Child(s);
        for (int i = 0; i < shelf->ChildCount(); ++i)
            if (auto* item = shelf->Child(i)->GetComponent<ShelfItemController>()) f(item);
    }
}

}  // namespace minigames::mg06
