#pragma once

#include "engine/core/math.h"

namespace engine {

// One live particle, in world space: once emitted it does not follow its emitter.
struct Particle {
    Vec3 position;  // world; z is the emitter's depth at emission
    Vec2 velocity;  // world units per second
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;  // seconds left; 0 or less removes the particle
    float startSize = 1.0f;
    float size = 1.0f;             // current side of its quad, world units
    float rotation = 0.0f;         // degrees, counter-clockwise
    float angularVelocity = 0.0f;  // degrees per second
    Color startColor;
    Color color;  // current tint

    // 0 when just born, 1 at the end of its life.
    float NormalizedAge() const {
        return startLifetime > 0.0f ? Clamp01(1.0f - remainingLifetime / startLifetime) : 1.0f;
    }
};

}  // namespace engine
