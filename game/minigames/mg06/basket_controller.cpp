/*
 * Supplies the basket's drop area and plays its sparkle burst, falling back to an empty box
 * without a collider and doing nothing without an emitter.
 */
#include "game/minigames/mg06/basket_controller.h"

namespace minigames::mg06 {

engine::Bounds BasketController::Bounds() const {
    if (boxCollider2D) return boxCollider2D->Bounds();
    return engine::Bounds(GetTransform().Position(), {});
}

void BasketController::BasketBurstParticles() {
    if (!burstParticleSystem) return;
    burstParticleSystem->emissionEnabled = true;
    burstParticleSystem->rateOverTime = 0.0f;
    burstParticleSystem->SetBursts({{0.0f, 3, 3}});
    burstParticleSystem->Play();
}

}  // namespace minigames::mg06
