#include "game/screens/winning_screen_scene.h"

#include "engine/particles/particle_emitter.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "game/screens/winning_screen_controller.h"
#include "game/screens/winning_screen_stars_trigger.h"
#include "game/screens/winning_screen_touch_controller.h"

namespace {
constexpr int kDimOrder = 2000;

// Grows from nothing with a springy overshoot each time it is shown.
class PopIn : public engine::Component {
  protected:
    void OnEnable() override {
        Object().transform.SetLocalScale({0.0f, 0.0f, 1.0f});
        engine::Tween::Scale(&Object(), {2.2f, 2.2f, 1.0f}, 0.6f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.2f);
    }
};
}  // namespace

engine::SceneObject* BuildWinningScreen() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* root = rt.CreateObject("WinningScreen");
    root->AddComponent<WinningScreenController>();

    // Child 0: the dim, a black square far larger than any screen.
    engine::SceneObject* dim = rt.CreateObject("Dim", root);
    auto* dimSprite = dim->AddComponent<engine::SpriteRenderer>();
    dimSprite->sprite = engine::TryFindSprite("dim-square");
    dimSprite->color = {0.0f, 0.0f, 0.0f, 0.0f};
    dimSprite->sortingOrder = kDimOrder;
    dim->transform.SetLocalScale({80.0f, 40.0f, 1.0f});

    // The toucher: follows the finger; its collider is the balloons' trigger zone.
    engine::SceneObject* toucher = rt.CreateObject("Toucher", root);
    toucher->transform.SetPosition(WinningScreenTouchController::kParked);
    auto* zone = toucher->AddComponent<engine::CircleCollider2D>();
    zone->radius = 0.8f;
    toucher->AddComponent<WinningScreenTouchController>();

    // Balloons and confetti rising from below the screen.
    engine::SceneObject* balloons = rt.CreateObject("Celebration", root);
    balloons->transform.SetLocalPosition({0.0f, -14.5f, 0.0f});
    auto* ps = balloons->AddComponent<engine::ParticleEmitter>();
    ps->playOnAwake = true;
    ps->looping = true;
    ps->duration = 5.0f;
    ps->rateOverTime = 9.0f;
    ps->SetBursts({{0.0f, 14, 18}});
    ps->startLifetime = {5.0f, 7.0f};
    ps->startSpeed = {4.0f, 6.0f};
    ps->startSize = {1.3f, 1.9f};
    ps->startRotation = {-15.0f, 15.0f};
    ps->angularVelocity = {-10.0f, 10.0f};
    ps->startColor = {engine::Color{1.0f, 0.45f, 0.5f, 1.0f}, engine::Color{0.45f, 0.8f, 1.0f, 1.0f}};
    ps->directionDegrees = 90.0f;
    ps->spreadDegrees = 12.0f;
    ps->shapeRadius = 9.5f;
    ps->maxParticles = 200;
    ps->sprite = engine::TryFindSprite("balloon-grey");
    ps->sortingOrder = kDimOrder + 10;
    auto* trigger = balloons->AddComponent<WinningScreenStarsTrigger>();
    trigger->ps = ps;
    trigger->zoneCollider = zone;

    // A trophy that pops in over the dim.
    engine::SceneObject* trophy = rt.CreateObject("Trophy", root);
    trophy->transform.SetLocalPosition({0.0f, 0.6f, 0.0f});
    auto* trophySprite = trophy->AddComponent<engine::SpriteRenderer>();
    trophySprite->sprite = engine::TryFindSprite("trophy");
    trophySprite->sortingOrder = kDimOrder + 5;
    trophy->AddComponent<PopIn>();

    for (int i = 0; i < root->ChildCount(); ++i) root->Child(i)->SetActive(false);
    return root;
}
