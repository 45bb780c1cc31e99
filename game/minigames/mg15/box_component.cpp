/*
 * Tests whether a point is in a box's drop area and animates the box's scale from two flags that
 * others set.
 */
#include "game/minigames/mg15/box_component.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace minigames::mg15 {

bool BoxComponent::Contains(engine::Vec3 point) const {
    if (!colliderComponent) return false;
    engine::Vec2 closest = colliderComponent->ClosestPoint({point.x, point.y});
    float dx = closest.x - point.x;
    float dy = closest.y - point.y;
    // Compares squared distance, so the tolerance is 0.00001 units for rounding errors.
    return dx * dx + dy * dy <= 1e-10f;
}

void BoxComponent::Update() {
    if (!root) return;
    const float dt = engine::Runtime::Current().DeltaTime();
    float s = root->transform.LocalScale().x;
    if (ItemInRange || ForceScaleUp) {
        // Swelling from 1 to 1.05 takes 0.1 s and shrinking back 0.05 s; the clamp stops a long
        // frame from overshooting.
        if (s < ScaleUpMaxSize) s = std::clamp(s + ScaleUpSpeed * dt, 1.0f, ScaleUpMaxSize);
    } else if (s > 1.0f) {
        s = std::max(1.0f, s - ScaleDownSpeed * dt);
    }
    root->transform.SetLocalScale({s, s, 1.0f});
}

void BoxComponent::Describe(nlohmann::json& fields) const {
    fields["sizeType"] = IndexOf(sizeType);
    fields["itemInRange"] = ItemInRange;
    fields["forceScaleUp"] = ForceScaleUp;
    if (root) fields["rootScale"] = root->transform.LocalScale().x;
}

}  // namespace minigames::mg15
