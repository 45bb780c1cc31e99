/*
 * Moves a cloud sideways and wraps it round, while a sine of the running time sets its height.
 */
#include "game/menu/cloud_drift_component.h"

#include <cmath>

void CloudDriftComponent::Start() {
    baseY_ = GetTransform().LocalPosition().y;
    phase_ = GetTransform().LocalPosition().x;
}

void CloudDriftComponent::Update() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::Vec3 p = GetTransform().LocalPosition();
    p.x += speed * rt.DeltaTime();
    float span = maxX - minX;
    if (span > 0.0f) {
        // Subtracting the span keeps the overshoot: with the defaults, 14.2 becomes 14.2 - 50 =
        // -35.8.
        if (p.x > maxX) p.x -= span;
        if (p.x < minX) p.x += span;
    }
    constexpr float kTwoPi = 6.2831853f;
    p.y = baseY_ + bobHeight * std::sin(kTwoPi * (static_cast<float>(rt.Time()) / bobPeriod) + phase_);
    GetTransform().SetLocalPosition(p);
}
