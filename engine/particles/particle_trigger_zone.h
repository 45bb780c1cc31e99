#pragma once

#include "engine/core/math.h"

namespace engine {

// An area in which an emitter reports its particles (a trigger collider implements this).
struct ParticleTriggerZone {
    virtual ~ParticleTriggerZone() = default;
    virtual bool Contains(Vec2 worldPoint) const = 0;
    // A disabled zone (collider off, object inactive) reports nothing.
    virtual bool ZoneEnabled() const { return true; }
};

}  // namespace engine
