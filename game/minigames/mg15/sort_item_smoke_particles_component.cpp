/*
 * Emits one fixed-size puff, or nothing when the object has no emitter.
 */
#include "game/minigames/mg15/sort_item_smoke_particles_component.h"

namespace minigames::mg15 {

void SortItemSmokeParticlesComponent::Burst() {
    if (auto* ps = Object().GetComponent<engine::ParticleEmitter>()) ps->Emit(kBurstCount);
}

}  // namespace minigames::mg15
