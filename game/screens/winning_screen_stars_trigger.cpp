/*
 * Pops balloons by ending the life of each particle that the emitter reports inside the zone.
 * Awake must find an emitter first, as both the callback and the zone are registered on it.
 */
#include "game/screens/winning_screen_stars_trigger.h"

#include "game/audio/audio_manager.h"

void WinningScreenStarsTrigger::Awake() {
    if (!ps) ps = Object().GetComponent<engine::ParticleEmitter>();
    if (!ps) return;
    ps->onParticlesInside = [this](std::span<engine::Particle*> particles) { OnParticlesInside(particles); };
    if (zoneCollider) {
        zone_.collider = engine::Ref<engine::Collider2D>(zoneCollider);
        ps->AddTriggerZone(&zone_, zoneCollider->LivenessFlag());
    }
}

void WinningScreenStarsTrigger::OnParticlesInside(std::span<engine::Particle*> particles) {
    AudioManager* audio = AudioManager::Instance();
    engine::Random& rng = engine::Runtime::Current().Rng();
    for (engine::Particle* p : particles) {
        p->remainingLifetime = 0.0f;
        // The upper bound is exclusive, so the number is 1 or 2, drawn anew for each balloon.
        std::string key = "popBalloon" + std::to_string(rng.Range(1, 3));
        if (audio) audio->Play(key);
    }
}
