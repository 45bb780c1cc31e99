/*
 * Copies the target's position, with offsets, onto its own object when enabled and when the target
 * has moved. Movement is measured from the target's position at the last copy, without offsets, so
 * slow drift adds up until it counts.
 */
#include "game/parents/synchronize_position_component.h"

namespace {

// Compared with a squared distance, which spares a square root: a move of about 0.00001 units
// counts.
constexpr float kMoveThresholdSquared = 9.9999994e-11f;

}  // namespace

void SynchronizePositionComponent::Synchronize() {
    if (!targetTransform) return;
    engine::Vec3 target = targetTransform->transform.Position();
    engine::Vec3 own = Object().transform.Position();
    float x = synchronizeX ? target.x : own.x;
    float y = synchronizeY ? target.y : own.y;
    Object().transform.SetPosition({x + xOffset, y + yOffset, 0.0f});
    lastTargetTransformPosition_ = {target.x, target.y};
}

void SynchronizePositionComponent::OnEnable() {
    Synchronize();
}

void SynchronizePositionComponent::Update() {
    if (!targetTransform) return;
    engine::Vec3 target = targetTransform->transform.Position();
    float dx = target.x - lastTargetTransformPosition_.x;
    float dy = target.y - lastTargetTransformPosition_.y;
    if (dx * dx + dy * dy >= kMoveThresholdSquared) Synchronize();
}
