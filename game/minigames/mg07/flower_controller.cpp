/*
 * Shows one flower kind and switches its resident bee between hidden and circling. A landing needs
 * two calls in order: RandomizeBeeIdleTimeline poses the hidden resident at a random point of its
 * loop, and StartBeeIdle shows it and plays on when the landing bee has arrived. Parts that are
 * not set are skipped.
 */
#include "game/minigames/mg07/flower_controller.h"

#include <nlohmann/json.hpp>

#include "game/minigames/mg07/bee_controller.h"

namespace minigames::mg07 {

void FlowerController::Awake() {
    if (beeController) beeController->ShowBee(false);
}

void FlowerController::SetFlower(int id) {
    // The id is stored even when no sprite belongs to it; the picture then stays as it was.
    flowerId_ = id;
    if (flowerSpriteRenderer && id >= 0 && id < static_cast<int>(flowerSprites.size()))
        flowerSpriteRenderer->sprite = flowerSprites[static_cast<std::size_t>(id)];
}

void FlowerController::StartBeeIdle() {
    if (beeController) beeController->ShowBee(true);
    if (idleBeeAroundTimeline) idleBeeAroundTimeline->Play();
}

void FlowerController::RandomizeBeeIdleTimeline() {
    if (beeController) beeController->ShowBee(false);
    if (!idleBeeAroundTimeline) return;
    engine::Random& rng = engine::Runtime::Current().Rng();
    idleBeeAroundTimeline->RebuildGraph();
    idleBeeAroundTimeline->speed = rng.Range(0.3f, 0.6f);
    idleBeeAroundTimeline->SetTime(rng.Range(0.0f, idleBeeAroundTimeline->Duration()));
    // Applies the chosen time without playing, so the caller can read the resident's transform
    // straight away.
    idleBeeAroundTimeline->Evaluate();
}

engine::Bounds FlowerController::FlowerSpriteBounds() const {
    return flowerSpriteRenderer ? flowerSpriteRenderer->GetBounds() : engine::Bounds{};
}

engine::Bounds FlowerController::FlowerTouchBoxBounds() const {
    return boxCollider2D ? boxCollider2D->Bounds() : engine::Bounds{};
}

engine::SceneObject* FlowerController::GrowPart() const {
    return Object().ChildCount() > 0 ? Object().Child(0) : nullptr;
}

void FlowerController::Describe(nlohmann::json& fields) const {
    fields["flowerId"] = flowerId_;
}

}  // namespace minigames::mg07
