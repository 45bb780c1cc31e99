#pragma once

#include "engine/core/object.h"
#include "engine/particles/particle_emitter.h"

namespace minigames::mg15 {

// A small puff on the copy's own emitter (on the same object). Kept ready on every copy; the rounds
// do not call it.
class SortItemSmokeParticlesComponent : public engine::Component {
  public:
    static constexpr int kBurstCount = 8;

    void Burst();
};

}  // namespace minigames::mg15
