#include "game/shared/feedback/smoke_particles_controller.h"

void SmokeParticlesController::startBurst(float x, float y, float scale) {
    Object().transform.SetLocalScale({scale, scale, 0.0f});
    if (engine::SceneObject* parent = Object().Parent()) {
        engine::Vec3 p = parent->transform.Position();
        parent->transform.SetPosition({x, y, p.z});
    }
    if (engine::ParticleEmitter* ps = Emitter()) {
        ps->rateOverTime = 0.0f;
        ps->emissionEnabled = true;
        ps->SetBursts({{0.0f, 8, 8}});
        ps->Play();
    }
}

void SmokeParticlesController::startBurst() {
    engine::SceneObject* parent = Object().Parent();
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
        if (engine::ParticleEmitter* e = Emitter()) {
            e->emissionEnabled = false;
            e->Stop();
        }
    });
}
