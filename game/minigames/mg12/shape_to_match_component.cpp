/*
 * Handles one picture's life on its place: hidden, spawned at the centre, breathing and ready to
 * drag. SpawnFrontInCenter starts a chain of two waits on a single trigger, and FrontSpawned ends
 * it by enabling the touch. The defaults recorded in Awake are what the shadow fade and the
 * manager return to after a drag.
 */
#include "game/minigames/mg12/shape_to_match_component.h"

#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg12/game_manager.h"
#include "game/minigames/mg12/shape_touch_component.h"

namespace minigames::mg12 {

// Reads the renderers, so it has to run after the scene builder has assigned them. Without them
// both defaults stay 0.
void ShapeToMatchComponent::Awake() {
    if (shadowSpriteRenderer) defaultShadowAlpha_ = shadowSpriteRenderer->color.a;
    if (frontSpriteRenderer) defaultSortingOrder_ = frontSpriteRenderer->sortingOrder;
}

int ShapeToMatchComponent::SortingOrder() const {
    return frontSpriteRenderer ? frontSpriteRenderer->sortingOrder : defaultSortingOrder_;
}

void ShapeToMatchComponent::SetSortingOrder(int order) {
    if (frontSpriteRenderer) frontSpriteRenderer->sortingOrder = order;
    if (shadowSpriteRenderer) shadowSpriteRenderer->sortingOrder = order - 1;
}

void ShapeToMatchComponent::SetSprites(const engine::Sprite* front, const engine::Sprite* silhouette) {
    if (frontSpriteRenderer) frontSpriteRenderer->sprite = front;
    // The shadow uses the coloured picture's sprite, so it has the same outline; its dark tint
    // comes from the renderer's colour.
    if (shadowSpriteRenderer) shadowSpriteRenderer->sprite = front;
    if (silhouetteSpriteRenderer) silhouetteSpriteRenderer->sprite = silhouette;
}

void ShapeToMatchComponent::SpawnFrontInCenter() {
    if (!frontGameObject) return;
    ShowShadow(true);
    // A world position, although the picture is a child of its place: the centre of the screen,
    // not the silhouette.
    frontGameObject->transform.SetPosition({0.0f, 0.0f, 0.0f});
    // From the default 10 the picture goes to 12 and its shadow to 11, both above the placed
    // pictures.
    SetSortingOrder(SortingOrder() + GameManager::kSpawnOrderRaise);
    engine::Ref<ShapeToMatchComponent> self(this);
    spawnTimeTrigger.Start(kSpawnDelay, [self] {
        if (!self) return;
        self->frontGameObject->SetActive(true);
        float duration = 0.0f;
        if (self->spawnTimeline) {
            self->spawnTimeline->SetTime(0.0f);
            // Applying time 0 before playing sets the root to scale 0, so the picture doesn't
            // flash at full size when it is activated.
            self->spawnTimeline->Evaluate();
            self->spawnTimeline->Play();
            duration = self->spawnTimeline->Duration();
        }
        PlaySound("elasticSpawn");
        // Reuses the trigger whose callback is running. With the 0.55 s spring, the picture can be
        // dragged about 1.05 s after the call; without a timeline the second wait is 0.
        self->spawnTimeTrigger.Start(duration, [self] {
            if (self) self->FrontSpawned();
        });
    });
}

void ShapeToMatchComponent::FrontSpawned() {
    if (shapeTouchComponent) shapeTouchComponent->SetEnabled(true);
    PlayBreathe(true);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->StartHint(true);
    // Drops drags that began while the picture was still disabled.
    if (gm->multiTouchManagerComponent) gm->multiTouchManagerComponent->ClearAllActiveDraggableGameObjects();
}

void ShapeToMatchComponent::ShowShadow(bool show) {
    if (!shadowGameObject || !shadowSpriteRenderer) return;
    engine::Tween::Kill(shadowGameObject);
    engine::Ref<engine::SpriteRenderer> shadow(shadowSpriteRenderer);
    // Fades from the current alpha rather than from a fixed end, so reversing a half-finished fade
    // causes no jump.
    engine::Tween::Value(shadowGameObject, shadowSpriteRenderer->color.a, show ? defaultShadowAlpha_ : 0.0f,
                         kShadowFade,
                         [shadow](float a) {
                             if (shadow) shadow->color.a = a;
                         })
        .SetEase(engine::Ease::OutSine);
}

void ShapeToMatchComponent::PlayBreathe(bool play) {
    if (!breatheTimeline) return;
    breatheTimeline->Stop();
    if (!play) return;
    // Restarts from the first key, where the scale is 1, so breathing begins at the resting size.
    breatheTimeline->SetTime(0.0f);
    breatheTimeline->Evaluate();
    breatheTimeline->Play();
}

void ShapeToMatchComponent::MuteShadowAlphaBreatheTrack(bool mute) {
    if (!breatheTimeline) return;
    breatheTimeline->MuteTrack(ShadowTrackName, mute);
    breatheTimeline->RebuildGraph();
}

void ShapeToMatchComponent::Describe(nlohmann::json& fields) const {
    fields["front"] =
        frontSpriteRenderer && frontSpriteRenderer->sprite ? frontSpriteRenderer->sprite->name : "";
    fields["frontActive"] = frontGameObject && frontGameObject->ActiveSelf();
    fields["silhouetteActive"] = silhouetteGameObject && silhouetteGameObject->ActiveSelf();
    fields["sortingOrder"] = SortingOrder();
}

}  // namespace minigames::mg12
