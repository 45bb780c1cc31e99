/*
 * Runs one particle emitter in two ways: a single burst of 8 puffs, or a steady stream that a
 * timer ends. Both use the emitter on this object, so each call sets the rate again rather than
 * relying on what the other left. Position goes to the parent holder and scale to this object.
 */
#include "game/shared/feedback/smoke_particles_controller.h"

#include "engine/render/sprites.h"

void SmokeParticlesController::startBurst(float x, float y, float scale) {
    Object().transform.SetLocalScale({scale, scale, 0.0f});
    if (engine::SceneObject* parent = Object().Parent()) {
        // The holder keeps its own z. Without a parent the puff stays where it is and just the
        // scale applies.
        engine::Vec3 p = parent->transform.Position();
        parent->transform.SetPosition({x, y, p.z});
    }
    if (engine::ParticleEmitter* ps = Emitter()) {
        // Clears the rate of 100 that startEmitting may have left, so the burst isn't joined by a
        // stream.
        ps->rateOverTime = 0.0f;
        ps->emissionEnabled = true;
        ps->SetBursts({{0.0f, 8, 8}});
        ps->Play();
    }
}

void SmokeParticlesController::startBurst() {
    engine::SceneObject* parent = Object().Parent();
    // Hands the holder its own position back, so it bursts in place at scale 1.
    engine::Vec3 p = parent ? parent->transform.Position() : Object().transform.Position();
    startBurst(p.x, p.y, 1.0f);
}

void SmokeParticlesController::startEmitting(float emitionDuration) {
    engine::ParticleEmitter* ps = Emitter();
    if (!ps) return;
    ps->rateOverTime = 100.0f;
    ps->emissionEnabled = true;
    ps->Play();
    stopTrigger_.Stop();
    stopTrigger_.Start(emitionDuration, [this] {
        // Looked up again because the emitter may be gone by the time the timer fires.
        if (engine::ParticleEmitter* e = Emitter()) {
            e->emissionEnabled = false;
            e->Stop();
        }
    });
}

engine::ParticleEmitter* SmokeParticlesController::AddSmokeEmitter(engine::SceneObject* obj,
                                                                   int sortingOrder) {
    auto* ps = obj->AddComponent<engine::ParticleEmitter>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.0f;
    // With no rate and no play on awake, the emitter stays quiet until one of the start methods
    // runs it.
    ps->rateOverTime = 0.0f;
    ps->startLifetime = {0.5f, 0.8f};
    ps->startSpeed = {1.0f, 2.5f};
    ps->startSize = {0.8f, 1.4f};
    ps->startRotation = {0.0f, 360.0f};
    ps->angularVelocity = {-60.0f, 60.0f};
    ps->startColor = {engine::Color{0.92f, 0.92f, 0.95f, 0.9f}, engine::Color{1.0f, 1.0f, 1.0f, 0.9f}};
    ps->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->sizeOverLifetime = engine::KeyCurve::Linear({{0.0f, 0.5f}, {1.0f, 1.3f}});
    ps->shapeRadius = 0.3f;
    ps->sprite = engine::TryFindSprite("fx-smoke");
    ps->sortingOrder = sortingOrder;
    return ps;
}
