#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics2d/collider2d.h"
#include "game/minigames/mg14/animal_spine_controller.h"
#include "game/minigames/mg14/outfit_configuration.h"

namespace minigames::mg14 {

// A spot on the animal where a piece of its kind lands.
struct PositionPlaceholder {
    engine::SceneObject* PositionTransform = nullptr;
    OutfitPieceGoalPosition GoalPosition = OutfitPieceGoalPosition::Center;
};

// One of the two animals: its size, its drop area and the spots where the pieces land.
class AnimalComponent : public engine::Component {
  public:
    AnimalSpineController* animalSpineController = nullptr;
    OutfitSize outfitSize = OutfitSize::Large;
    engine::Collider2D* colliderComponent = nullptr;
    engine::SceneObject* distanceDetectionGoalPoint = nullptr;
    std::vector<PositionPlaceholder> positionPlaceholders;

    engine::SceneObject* DistanceDetectionGoalPoint() const { return distanceDetectionGoalPoint; }
    engine::Collider2D* ColliderComponent() const { return colliderComponent; }
    OutfitSize GetOutfitSize() const { return outfitSize; }

    // World position of the first spot of that kind, or (0, 0, 0) when the animal has none.
    engine::Vec3 GetOutfitPieceGoalWorldPosition(OutfitPieceGoalPosition piecePosition) const;
    // Whether the point (x, y) lies in the drop area (its closest point is the point itself).
    bool Contains(engine::Vec3 point) const;

    void AddSkin(const std::string& skinName);
    void SetSkins(const std::vector<std::string>& skins);
    void ResetSkin();
    void SetExcited();

    void Describe(nlohmann::json& fields) const override;
};

}  // namespace minigames::mg14
