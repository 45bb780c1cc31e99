#include "game/screens/winning_screen_scene.h"

#include "engine/particles/particle_emitter.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "game/screens/view_fit.h"
#include "game/screens/winning_screen_controller.h"
#include "game/screens/winning_screen_stars_trigger.h"
#include "game/screens/winning_screen_touch_controller.h"

namespace {
constexpr int kDimOrder = 2000;
constexpr int kBalloonOrder = kDimOrder + 10;
constexpr int kRewardOrder = kDimOrder + 20;
constexpr int kSparkleOrder = kDimOrder + 21;

// Grows from nothing with a springy overshoot each time it is shown.
class PopIn : public engine::Component {
  public:
    float scale = 1.0f;
    float delay = 0.2f;

  protected:
    void OnEnable() override {
        Object().transform.SetLocalScale({0.0f, 0.0f, 1.0f});
        engine::Tween::Scale(&Object(), {scale, scale, 1.0f}, 0.6f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(delay);
    }
};

// Balloons rising from below the screen, in two bright colours and the shades between them (the
// emitter mixes its two start colours), poppable by the toucher.
engine::ParticleEmitter* AddBalloons(engine::SceneObject* root, const std::string& name, engine::Color a,
                                     engine::Color b, engine::Collider2D* zone) {
    engine::SceneObject* balloons = engine::Runtime::Current().CreateObject(name, root);
    balloons->transform.SetLocalPosition({0.0f, -14.5f, 0.0f});
    auto* ps = balloons->AddComponent<engine::ParticleEmitter>();
    ps->playOnAwake = true;
    ps->looping = true;
    ps->duration = 5.0f;
    ps->rateOverTime = 4.5f;
    ps->SetBursts({{0.0f, 7, 9}});
    ps->startLifetime = {5.0f, 7.0f};
    ps->startSpeed = {4.0f, 6.0f};
    ps->startSize = {1.3f, 1.9f};
    ps->startRotation = {-15.0f, 15.0f};
    ps->angularVelocity = {-10.0f, 10.0f};
    ps->startColor = {a, b};
    ps->directionDegrees = 90.0f;
    ps->spreadDegrees = 12.0f;
    ps->shapeRadius = 9.5f;
    ps->maxParticles = 100;
    ps->sprite = engine::TryFindSprite("balloon-grey");
    ps->sortingOrder = kBalloonOrder;
    auto* trigger = balloons->AddComponent<WinningScreenStarsTrigger>();
    trigger->ps = ps;
    trigger->zoneCollider = zone;
    return ps;
}

// A reward picture held in a top corner of the view (where the hidden home button was), clear of
// the finished work in the middle, with gold stars twinkling around it.
void AddReward(engine::SceneObject* root, const std::string& name, const char* sprite, engine::Vec2 anchor,
               engine::Vec2 offset, float scale, float delay) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* reward = rt.CreateObject(name, root);
    auto* place = reward->AddComponent<ViewAnchor>();
    place->anchor = anchor;
    place->offset = offset;
    engine::SceneObject* picture = rt.CreateObject("Picture", reward);
    auto* r = picture->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::TryFindSprite(sprite);
    r->sortingOrder = kRewardOrder;
    auto* pop = picture->AddComponent<PopIn>();
    pop->scale = scale;
    pop->delay = delay;

    engine::SceneObject* sparkles = rt.CreateObject("Sparkles", reward);
    auto* ps = sparkles->AddComponent<engine::ParticleEmitter>();
    ps->playOnAwake = true;
    ps->looping = true;
    ps->duration = 1.0f;
    ps->rateOverTime = 7.0f;
    ps->SetBursts({{0.3f, 6, 8}});
    ps->startLifetime = {0.6f, 1.1f};
    ps->startSpeed = {0.6f, 1.8f};
    ps->startSize = {0.35f, 0.7f};
    ps->startRotation = {0.0f, 360.0f};
    ps->angularVelocity = {-90.0f, 90.0f};
    ps->spreadDegrees = 360.0f;
    ps->shapeRadius = 1.3f * scale;
    ps->startColor = {engine::Color{1.0f, 0.84f, 0.2f, 1.0f}, engine::Color{1.0f, 1.0f, 0.75f, 1.0f}};
    ps->colorOverLifetime.keys = {
        {0.0f, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->sizeOverLifetime = engine::KeyCurve::Linear({{0.0f, 0.3f}, {0.3f, 1.0f}, {1.0f, 0.5f}});
    ps->maxParticles = 40;
    ps->sprite = engine::TryFindSprite("fx-star");
    ps->sortingOrder = kSparkleOrder;
}

}  // namespace

engine::SceneObject* BuildWinningScreen() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* root = rt.CreateObject("WinningScreen");
    root->AddComponent<WinningScreenController>();

    // Child 0: the dim, a soft frame of deep evening blue over the whole view, light in the middle
    // so that the finished work stays clear, drawn under every part of the reward.
    engine::SceneObject* dim = rt.CreateObject("Dim", root);
    auto* dimSprite = dim->AddComponent<engine::SpriteRenderer>();
    dimSprite->sprite = engine::TryFindSprite("dim-vignette");
    dimSprite->color = {0.1f, 0.06f, 0.26f, 0.0f};
    dimSprite->sortingOrder = kDimOrder;
    auto* fill = dim->AddComponent<ViewFill>();
    fill->spriteSize = {16.0f, 9.0f};

    // The toucher: follows the finger; its collider is the balloons' trigger zone.
    engine::SceneObject* toucher = rt.CreateObject("Toucher", root);
    toucher->transform.SetPosition(WinningScreenTouchController::kParked);
    auto* zone = toucher->AddComponent<engine::CircleCollider2D>();
    zone->radius = 0.8f;
    toucher->AddComponent<WinningScreenTouchController>();

    // Warm (red to yellow) and cool (blue to violet) balloons: every shade between stays bright.
    AddBalloons(root, "Celebration", {1.0f, 0.18f, 0.3f, 1.0f}, {1.0f, 0.83f, 0.1f, 1.0f}, zone);
    AddBalloons(root, "CelebrationCool", {0.15f, 0.55f, 1.0f, 1.0f}, {0.72f, 0.3f, 1.0f, 1.0f}, zone);

    AddReward(root, "Trophy", "trophy", {-1.0f, 1.0f}, {1.85f, -1.85f}, 1.35f, 0.2f);
    AddReward(root, "Star", "glowing-star", {1.0f, 1.0f}, {-1.85f, -1.85f}, 1.25f, 0.45f);

    for (int i = 0; i < root->ChildCount(); ++i) root->Child(i)->SetActive(false);
    return root;
}
