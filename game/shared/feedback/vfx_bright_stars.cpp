/*
 * Shows a one-off burst of stars and pairs it with a sound. AddStarsEmitter prepares a silent
 * emitter, BurstStars moves the object and fires it, and CheerPlacement reaches it through the
 * scene's single instance, playing the sound even without one.
 */
#include "game/shared/feedback/vfx_bright_stars.h"

#include "engine/render/sprites.h"
#include "game/audio/play_sound.h"

namespace minigames::shared::particles {

void VfxBrightStars::BurstStars(engine::Vec2 pos) {
    Object().transform.SetPosition({pos.x, pos.y, 0.0f});
    auto* ps = Object().GetComponent<engine::ParticleEmitter>();
    if (!ps) return;
    ps->emissionEnabled = true;
    ps->SetBursts({{0.0f, 12, 25}});
    ps->Play();
}

engine::ParticleEmitter* VfxBrightStars::AddStarsEmitter(engine::SceneObject* obj, int sortingOrder) {
    auto* ps = obj->AddComponent<engine::ParticleEmitter>();
    // With no play on awake and a zero rate, no stars appear until BurstStars sets a burst and
    // plays it.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 0.0f;
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {3.0f, 7.0f};
    ps->startSize = {0.35f, 0.8f};
    ps->startRotation = {0.0f, 360.0f};
    ps->angularVelocity = {-180.0f, 180.0f};
    ps->startColor = {engine::Color{1.0f, 0.95f, 0.4f, 1.0f}, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}};
    // Stars stay opaque for 70 percent of their life: one living 0.8 s starts to fade at 0.56 s.
    ps->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->sizeOverLifetime = engine::KeyCurve::Linear({{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 0.3f}});
    ps->gravity = {0.0f, -4.0f};
    ps->shapeRadius = 0.4f;
    ps->sprite = engine::TryFindSprite("fx-star");
    ps->sortingOrder = sortingOrder;
    return ps;
}

void CheerPlacement(engine::Vec2 at) {
    if (VfxBrightStars* stars = VfxBrightStars::Instance()) stars->BurstStars(at);
    PlaySound("itemPlacedOk");
}

}  // namespace minigames::shared::particles
