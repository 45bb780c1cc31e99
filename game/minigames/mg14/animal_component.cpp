/*
 * Connects an animal's drop area and landing spots with its skeleton. The manager asks where a
 * piece goes and whether a point is over the animal; the skin and cheer calls pass to the spine
 * controller and do nothing without one.
 */
#include "game/minigames/mg14/animal_component.h"

#include <nlohmann/json.hpp>

namespace minigames::mg14 {

engine::Vec3 AnimalComponent::GetOutfitPieceGoalWorldPosition(OutfitPieceGoalPosition piecePosition) const {
    for (const PositionPlaceholder& p : positionPlaceholders)
        if (p.GoalPosition == piecePosition && p.PositionTransform)
            return p.PositionTransform->transform.Position();
    return {0.0f, 0.0f, 0.0f};
}

bool AnimalComponent::Contains(engine::Vec3 point) const {
    if (!colliderComponent || !colliderComponent->IsActiveAndEnabled()) return false;
    engine::Vec2 p{point.x, point.y};
    engine::Vec2 c = colliderComponent->ClosestPoint(p);
    float dx = c.x - p.x, dy = c.y - p.y;
    // Squared distance: 1e-10 allows a gap of 0.00001 units, which absorbs float rounding for a
    // point inside.
    return dx * dx + dy * dy <= 1e-10f;
}

void AnimalComponent::AddSkin(const std::string& skinName) {
    if (animalSpineController) animalSpineController->AddSkin(skinName);
}

// Adds to the pieces already worn; call ResetSkin first to wear only these.
void AnimalComponent::SetSkins(const std::vector<std::string>& skins) {
    if (animalSpineController) animalSpineController->AddSkins(skins);
}

void AnimalComponent::ResetSkin() {
    if (animalSpineController) animalSpineController->ResetSkins();
}

void AnimalComponent::SetExcited() {
    if (animalSpineController) animalSpineController->SetExcited();
}

void AnimalComponent::Describe(nlohmann::json& fields) const {
    fields["outfitSize"] = outfitSize == OutfitSize::Large ? "Large" : "Small";
}

}  // namespace minigames::mg14
