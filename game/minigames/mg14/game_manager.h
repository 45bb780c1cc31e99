#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/app/time_trigger.h"
#include "game/minigames/mg14/animal_component.h"
#include "game/minigames/mg14/outfit_configuration.h"
#include "game/minigames/mg14/photo_state_component.h"
#include "game/minigames/mg14/sort_item_component.h"
#include "game/shared/frame/minigame_manager.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace minigames::mg14 {

class SortItemTouchComponent;

// Big and small: a large and a small animal are dressed in three outfits, one after the other.
// Each piece comes as a large and a small copy, and each copy goes on the animal of its size.
// A photo of the dressed pair ends each outfit; the winning screen follows the last photo.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {1.0f, false, 0.2f},
        .hintVariant = shared::frame::HintVariant::RestartWithFlag,
        .hintGlide = 0.9f,
        .cameraAfterSong = true};
    static constexpr engine::Vec3 kHintStartOffset{1.2f, -1.1f, 0.0f};
    static constexpr engine::Vec3 kHintGoalOffset{1.25f, 0.0f, 0.0f};
    static constexpr float kSpawnTime = 0.3f;
    static constexpr float kSpawnStagger = 0.2f;
    static constexpr int kRaise = 5;
    static constexpr float kToPlaceTime = 0.4f;
    static constexpr float kNextStepDelay = 1.0f;
    static constexpr float kPhotoHideAnimalsAfter = 0.6f;
    static constexpr float kPhotoShownFor = 3.0f;
    static constexpr float kPhotoHideTime = 0.3f;

    // Scene data.
    OutfitConfigurations outfitConfigurations;
    shared::touch_manager::MultiTouchManagerComponent* multiTouchManagerComponent = nullptr;
    engine::Camera* mainCamera = nullptr;
    std::vector<AnimalComponent*> animalComponents;
    std::vector<SortItemComponent*> sortItemComponents;
    PhotoStateComponent* photoStateComponent = nullptr;
    // The idle hint's next move, or none when nothing is left (the set-up binds the hint to it).
    std::optional<shared::frame::HintMove> ChooseHintMove() const;
    engine::Prefab wrongHolderComponentPrefab;

    std::vector<Outfit> currentOutfits;
    std::vector<OutfitPiece> currentOutfitPieces;
    TimeTrigger prepareNextSortItemsTimeTrigger;

    void AdjustCameraSize();
    void MinigameComplete();

    void PrepareRound();
    void PrepareSortItems();
    void HandleOnBeginTouch(SortItemTouchComponent* touch);
    void HandleOnMoveTouch(SortItemTouchComponent* touch);
    void HandleOnEndTouch(SortItemTouchComponent* touch);
    void ItemToCorrectPosition(SortItemComponent* item);
    void WrongPositionShape(SortItemComponent* item);
    void ItemToStartPosition(SortItemComponent* item);

    AnimalComponent* FindMatchingSizeAnimalComponent(OutfitSize outfitSize) const;
    SortItemComponent* FindActiveSortItemComponent() const;
    int ActiveSortItemGameObjectsCount() const;
    // The outfit being played (none before the first round).
    std::optional<OutfitName> CurrentOutfit() const { return currentOutfit_; }
    bool TakingPhoto() const { return takingPhoto_; }

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override;
    void Start() override { PrepareRound(); }
    void Update() override { prepareNextSortItemsTimeTrigger.Update(); }

  private:
    void RespawnAnimals(engine::Callback<void()> onComplete);
    void RespawnSortItems(engine::Callback<void()> onComplete);
    engine::Sequence TakePhoto();
    std::vector<OutfitPiece> PieceOrder(const Outfit& outfit);

    std::optional<OutfitName> currentOutfit_;
    bool takingPhoto_ = false;
};

}  // namespace minigames::mg14
