/*
 * Recomputes the camera's size, corner positions and star brightness every frame, so a change of
 * screen shape is picked up without any event.
 */
#include "game/playtime/night_view_components.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void NightCameraFit::Fit() {
    auto* camera = Object().GetComponent<engine::Camera>();
    if (!camera) return;
    float aspect = camera->Aspect();
    if (aspect <= 0.0f) return;
    // At aspect 4:3 the width needs 10.4 / 1.333 = 7.8, under the cap of 9, so half is 7.8; the
    // camera then rises by 1.8 and the bottom edge stays at -6.
    float half = std::min(std::max(minHalfHeight, minHalfWidth / aspect), maxHalfWidth / aspect);
    camera->orthographicSize = half;
    engine::Vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x, std::max(0.0f, half - minHalfHeight), p.z});
}

void ViewCornerAnchor::Place() {
    if (!camera) return;
    float halfHeight = camera->orthographicSize;
    float halfWidth = halfHeight * camera->Aspect();
    engine::Vec3 c = camera->GetTransform().Position();
    engine::Vec3 p = GetTransform().Position();
    GetTransform().SetPosition(
        {c.x + corner.x * (halfWidth - inset.x), c.y + corner.y * (halfHeight - inset.y), p.z});
}

void TwinkleComponent::Update() {
    time_ += engine::Runtime::Current().DeltaTime();
    float wave = 0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * (time_ / period + phase));
    if (auto* sprite = Object().GetComponent<engine::SpriteRenderer>())
        sprite->color.a = minAlpha + (1.0f - minAlpha) * wave;
    // The wave runs 0..1, so the size swings between 0.85 and 1.15 of baseScale.
    GetTransform().SetLocalScale(baseScale * (0.85f + 0.3f * wave));
}
