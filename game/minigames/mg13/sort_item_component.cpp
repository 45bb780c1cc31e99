/*
 * Gives a friend its skin, depth and measured height. The drawn top and bottom come from the
 * skeleton's bounds, and the manager spaces the column by them; without a skeleton both fall back
 * to the object's own height, so the friend counts as a point.
 */
#include "game/minigames/mg13/sort_item_component.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/describe.h"
#include "game/minigames/mg13/spine_sky_friend_controller.h"

namespace minigames::mg13 {

void SortItemComponent::OnEnable() {
    if (spineSkyFriendController) spineSkyFriendController->SetRandomizeInstantiationAnimationStartTime(true);
    // The manager activates the friend again after placing it, so this takes the row's depth, such
    // as -1 for the middle one; ToFront(false) goes back to it.
    defaultZ = GetTransform().LocalPosition().z;
}

void SortItemComponent::SetColor(int color, int type) {
    colorId_ = std::clamp(color, 0, kColorCount - 1);
    itemId_ = std::clamp(type, 0, kKindCount - 1);
    if (spineSkyFriendController)
        spineSkyFriendController->SetSkin("color" + std::to_string(colorId_ + 1) + "_friend" +
                                          std::to_string(itemId_ + 1));
}

void SortItemComponent::ToFront(bool b) {
    engine::Vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x, p.y, b ? kFrontZ : defaultZ});
}

float SortItemComponent::WorldSpineY(bool top) const {
    if (!spineSkyFriendController || !spineSkyFriendController->skeletonAnimation || !root)
        return GetTransform().Position().y;
    // The bounds are in skeleton units; the skeleton's object draws them at unitsPerSkeletonUnit.
    engine::Rect b = spineSkyFriendController->SkeletonBounds();
    const float unit = spineSkyFriendController->skeletonAnimation->unitsPerSkeletonUnit;
    // Bounds from y 0 with height 150 at 0.01 units give a top of 1.5, which a root scale of 1.25
    // turns into 1.875 above the root.
    const float y = (top ? b.y + b.height : b.y) * unit;
    return root->transform.TransformPoint({0.0f, y, 0.0f}).y;
}

float SortItemComponent::TopWorldSpineY() const {
    return WorldSpineY(true);
}

float SortItemComponent::BottomWorldSpineY() const {
    return WorldSpineY(false);
}

void SortItemComponent::SetSortingOrder(int id) {
    if (spineSkyFriendController) spineSkyFriendController->SetSortingOrder(id);
}

void SortItemComponent::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, colorId_, itemId_);
    fields["startPosition"] = {StartPosition.x, StartPosition.y, StartPosition.z};
}

}  // namespace minigames::mg13
