/*
 * Builds the good-night scene in code: a darkened map backdrop, a moon and twinkling stars, the
 * minigame icons with sleepy eyes, the cat with its snores, and the touch effects. BuildGoodNight
 * runs when the scene opens and calls the Make functions in turn; the camera comes first because
 * the moon's anchor and the touch controller keep a reference to it. Objects are created through
 * the current Runtime, and what they do afterwards lies with the components added here. Those
 * components are wired by setting their public fields right after AddComponent, so a new field
 * that has to be filled belongs in the same place.
 */
#include "game/playtime/good_night_scene.h"

#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_animation.h"
#include "engine/ui/event_system.h"
#include "game/menu/menu_scene.h"
#include "game/menu/minigame_icon_data.h"
#include "game/playtime/good_night_manager.h"
#include "game/playtime/good_night_touch_controller.h"
#include "game/playtime/night_view_components.h"
#include "game/playtime/sleepy_cat_controller.h"
#include "game/playtime/sleepy_icon_controller.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace {

// Drawing bands (sorting orders), as on the map.
constexpr int kBackdropOrder = 0;
// The moon is drawn at kSkyStarOrder + 1, so 3 is taken as well as 2.
constexpr int kSkyStarOrder = 2;
// Badge, picture and eyes overlap on one holder, so their orders must keep rising in this
// sequence; otherwise the badge would cover the picture or the eyes.
constexpr int kBadgeOrder = 10;
constexpr int kIconPictureOrder = 11;
constexpr int kIconEyesOrder = 12;
constexpr int kCatOrder = 20;
// Above the cat, so that the letters pass in front of it.
constexpr int kSnoreOrder = 25;
constexpr int kTouchStarOrder = 30;

// Moonlight: everything keeps its colours, darker and bluer; the icons and the cat a little less.
constexpr engine::Color kNightTint{0.34f, 0.4f, 0.68f, 1.0f};
constexpr engine::Color kBadgeTint{0.7f, 0.73f, 0.92f, 1.0f};
// Lighter than the badge's tint in each channel (red 0.8 against 0.7), so the picture stands out
// from its badge.
constexpr engine::Color kPictureTint{0.8f, 0.83f, 0.98f, 1.0f};
// The tinted picture's sky at its top edge: taller screens see more of it above the picture.
constexpr engine::Color kSkyColor{0.165f, 0.314f, 0.655f, 1.0f};

// On a badge the picture moves up a little, to make room for the eyes under it.
constexpr float kPictureScale = 0.5f;
constexpr float kPictureLift = 0.26f;
// Lift and drop are both in the holder's units. Picture and eyes are siblings, so kPictureScale
// changes neither the eyes nor these offsets: the two centres lie 0.26 + 0.46 = 0.72 apart.
constexpr float kEyesDrop = -0.46f;
constexpr float kEyesScale = 1.35f;

// The cat sleeps on the meadow between the middle and the bottom row of icons.
constexpr engine::Vec3 kCatPosition{0.3f, -2.62f, 0.0f};
// Scales the cat's children too, so the offset of the snores grows with it.
constexpr float kCatScale = 1.1f;

// The night's pictures are all expected: a missing one is logged (FindSprite).
engine::SpriteRenderer* AddSprite(engine::SceneObject* obj, const char* sprite, int order,
                                  engine::Color color = engine::Color::White()) {
    // The qualified name reaches the shared helper, which takes a sprite instead of a name; the
    // colour is set here afterwards.
    engine::SpriteRenderer* r = minigames::shared::frame::AddSprite(obj, engine::FindSprite(sprite), order);
    r->color = color;
    return r;
}

// The fitter sits on the camera's own object and fits the view in Awake and again in each Update,
// so the view follows a screen whose shape changes while the scene is open.
engine::Camera* MakeCamera() {
    engine::Camera* camera = minigames::shared::frame::MakeMainCamera(6.0f, kSkyColor);
    camera->Object().AddComponent<NightCameraFit>();
    return camera;
}

void MakeSky(engine::Camera* camera) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* moon = rt.CreateObject("Moon");
    moon->transform.SetLocalScale(0.7f);
    // No colour is passed, so the moon keeps its own bright colours while the backdrop is
    // darkened.
    AddSprite(moon, "first-quarter-moon-face", kSkyStarOrder + 1);
    auto* anchor = moon->AddComponent<ViewCornerAnchor>();
    anchor->camera = engine::Ref<engine::Camera>(camera);
    // The anchor's corner stays at its default (1, 1), the top right. With the view's right edge
    // at x = 10.4 the moon stands at x = 10.4 - 1.1 = 9.3.
    anchor->inset = {1.1f, 1.0f};

    // Little stars in the gaps of the map, each twinkling at its own pace.
    struct Star {
        engine::Vec2 at;
        float size;
    };
    constexpr std::array<Star, 18> kStars{{
        {{-7.6f, 8.2f}, 0.3f},
        {{-2.8f, 7.6f}, 0.26f},
        {{3.6f, 8.6f}, 0.32f},
        {{7.2f, 7.4f}, 0.24f},
        {{-9.3f, 5.3f}, 0.32f},
        {{-5.3f, 5.5f}, 0.26f},
        {{-1.8f, 5.6f}, 0.3f},
        {{1.9f, 5.4f}, 0.24f},
        {{5.2f, 5.6f}, 0.28f},
        {{-5.2f, 1.9f}, 0.22f},
        {{5.4f, 2.1f}, 0.26f},
        {{-9.0f, 1.4f}, 0.24f},
        {{9.2f, 0.9f}, 0.3f},
        {{-5.3f, -1.7f}, 0.24f},
        {{4.9f, -1.9f}, 0.22f},
        {{-9.2f, -2.2f}, 0.28f},
        {{9.1f, -3.0f}, 0.24f},
        {{-1.9f, -5.4f}, 0.22f},
    }};
    engine::SceneObject* stars = rt.CreateObject("SkyStars");
    for (std::size_t i = 0; i < kStars.size(); ++i) {
        engine::SceneObject* s = rt.CreateObject("Star" + std::to_string(i), stars);
        s->transform.SetLocalPosition({kStars[i].at.x, kStars[i].at.y, 0.0f});
        AddSprite(s, "fx-star", kSkyStarOrder, {1.0f, 0.95f, 0.7f, 1.0f});
        auto* twinkle = s->AddComponent<TwinkleComponent>();
        // The size goes to the twinkle component and not to the transform, because that component
        // makes the star's size breathe around it.
        twinkle->baseScale = kStars[i].size;
        // Five periods from 2.0 to 3.48 seconds repeat along the list. Stars 0 and 5 share the
        // period 2.0, but their phases of 0 and 0.65 keep them out of step.
        twinkle->period = 2.0f + 0.37f * static_cast<float>(i % 5);
        twinkle->phase = 0.13f * static_cast<float>(i);
    }
}

// Sets the icons on the map's own stops and in the map's own order, so each minigame is found at
// night where it is by day. Both tables are indexed by p and must hold at least kMinigameCount
// entries.
void MakeIcons() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* map = rt.CreateObject("Map");
    // Both eye sprites are looked up once and shared by the icons, so a missing one is not
    // searched for again with each controller.
    const engine::Sprite* open = engine::FindSprite("sleepy-eyes-open");
    const engine::Sprite* closed = engine::FindSprite("sleepy-eyes-closed");
    const auto& stops = MapIconStops();
    for (int p = 0; p < kMinigameCount; ++p) {
        std::string number = (p < 10 ? "0" : "") + std::to_string(p);
        engine::SceneObject* icon = rt.CreateObject("Icon" + number, map);
        icon->transform.SetLocalPosition(
            {stops[static_cast<std::size_t>(p)].x, stops[static_cast<std::size_t>(p)].y, 0.0f});
        // Badge, picture and eyes hang under the holder, which the controller receives; it can
        // move them together while the icon itself stays on its stop.
        engine::SceneObject* holder = rt.CreateObject("Holder", icon);
        AddSprite(holder, "menu-badge", kBadgeOrder, kBadgeTint);

        engine::SceneObject* picture = rt.CreateObject("Picture", holder);
        picture->transform.SetLocalPosition({0.0f, kPictureLift, 0.0f});
        picture->transform.SetLocalScale(kPictureScale);
        auto* pictureRenderer = picture->AddComponent<engine::SpriteRenderer>();
        MinigameType type = MapIconsArrangement::IconsOrder()[static_cast<std::size_t>(p)];
        pictureRenderer->sprite = engine::FindSprite(MenuIconsConfiguration::IconSpriteName(type));
        pictureRenderer->sortingOrder = kIconPictureOrder;
        pictureRenderer->color = kPictureTint;

        engine::SceneObject* eyes = rt.CreateObject("Eyes", holder);
        eyes->transform.SetLocalPosition({0.0f, kEyesDrop, 0.0f});
        eyes->transform.SetLocalScale(kEyesScale);
        auto* eyesRenderer = AddSprite(eyes, "sleepy-eyes-open", kIconEyesOrder);

        auto* sleepy = icon->AddComponent<SleepyIconController>();
        sleepy->holder = engine::Ref<engine::SceneObject>(holder);
        sleepy->eyes = engine::Ref<engine::SpriteRenderer>(eyesRenderer);
        sleepy->openEyes = open;
        sleepy->closedEyes = closed;
        // They fall asleep one after the other along the road, while the cat yawns.
        sleepy->closeDelay = 1.2f + 0.12f * static_cast<float>(p);
        // Neighbours are 0.07 apart, so the icons do not breathe in unison. Icon 10, for example,
        // gets the phase 0.7 and a closeDelay of 1.2 + 1.2 = 2.4.
        sleepy->breathPhase = 0.07f * static_cast<float>(p);
    }
}

engine::ParticleEmitter* MakeSnores(engine::SceneObject* parent) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* snores = rt.CreateObject("Snores", parent);
    // Local to the cat, so its scale of 1.1 applies: the emitter ends up 0.99 to the left of the
    // cat's origin and 1.32 above it.
    snores->transform.SetLocalPosition({-0.9f, 1.2f, 0.0f});  // over the sleeping head
    auto* ps = snores->AddComponent<engine::ParticleEmitter>();
    // Stays silent until it is started, since the cat is still awake when the scene opens.
    ps->playOnAwake = false;
    ps->looping = true;
    ps->duration = 4.0f;
    ps->rateOverTime = 0.6f;
    ps->startLifetime = {2.6f, 3.2f};
    ps->startSpeed = {0.45f, 0.65f};
    ps->startSize = {0.7f, 1.0f};
    ps->startRotation = {-12.0f, 12.0f};
    ps->directionDegrees = 75.0f;
    ps->spreadDegrees = 25.0f;
    // The alpha rises over the first fifth of a letter's life and falls over the last three
    // tenths, so no letter pops in or out. One that lives 3 seconds is fully visible from 0.6 to
    // 2.1 seconds.
    ps->colorOverLifetime.keys = {
        {0.0f, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->sizeOverLifetime = engine::KeyCurve::Linear({{0.0f, 0.6f}, {1.0f, 1.2f}});
    // Ample room: at 0.6 letters a second, each living 3.2 seconds at most, about two are in the
    // air at once.
    ps->maxParticles = 12;
    ps->sprite = engine::FindSprite("zzz");
    ps->sortingOrder = kSnoreOrder;
    return ps;
}

void MakeCat() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* cat = rt.CreateObject("Cat");
    cat->transform.SetLocalPosition(kCatPosition);
    cat->transform.SetLocalScale(kCatScale);
    auto* skeleton = cat->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonFile("mascot_cat");
    skeleton->sortingOrder = kCatOrder;
    skeleton->tint = {0.92f, 0.9f, 1.0f, 1.0f};
    // The animation state is used only when the skeleton has loaded. Without it the cat's object,
    // controller and snores are still built, and the rest of the scene does not depend on it.
    if (skeleton->Valid()) skeleton->State()->SetAnimation(0, "idle", true);
    auto* sleepy = cat->AddComponent<SleepyCatController>();
    sleepy->skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(skeleton);
    sleepy->snores = engine::Ref<engine::ParticleEmitter>(MakeSnores(cat));
}

engine::ParticleEmitter* MakeTouchStars() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* obj = rt.CreateObject("TouchStars");
    auto* ps = obj->AddComponent<engine::ParticleEmitter>();
    ps->playOnAwake = false;
    ps->looping = false;
    // With emission off the stars come only from explicit Emit calls, which the touch controller
    // makes through the reference it gets in BuildGoodNight.
    ps->emissionEnabled = false;  // only Emit: a few stars per touch
    ps->startLifetime = {0.8f, 1.4f};
    ps->startSpeed = {0.6f, 1.8f};
    ps->startSize = {0.22f, 0.5f};
    ps->startRotation = {0.0f, 360.0f};
    ps->angularVelocity = {-60.0f, 60.0f};
    ps->startColor = {engine::Color{1.0f, 0.93f, 0.6f, 1.0f}, engine::Color{0.85f, 0.9f, 1.0f, 1.0f}};
    ps->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->gravity = {0.0f, 0.4f};  // they drift up, lightly
    ps->shapeRadius = 0.2f;
    // Enough for 15 presses of kStarsPerPress = 8 stars alive together; a star lives 1.4 seconds
    // at most.
    ps->maxParticles = 120;
    ps->sprite = engine::FindSprite("fx-star");
    ps->sortingOrder = kTouchStarOrder;
    return ps;
}

void BuildGoodNight(engine::Scene&) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::Camera* camera = MakeCamera();
    rt.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* backdrop = rt.CreateObject("Backdrop");
    // The position comes from the map's own code; the icons' stops fit the picture only while both
    // scenes place it alike.
    backdrop->transform.SetLocalPosition(MapBackdropPosition());
    AddSprite(backdrop, "bg-menu", kBackdropOrder, kNightTint);
    MakeSky(camera);
    MakeIcons();
    MakeCat();

    engine::SceneObject* touch = rt.CreateObject("Touch");
    auto* toucher = touch->AddComponent<GoodNightTouchController>();
    toucher->mainCamera = engine::Ref<engine::Camera>(camera);
    toucher->stars = engine::Ref<engine::ParticleEmitter>(MakeTouchStars());

    rt.CreateObject("GoodNightManager")->AddComponent<GoodNightManager>();
}

}  // namespace

void RegisterGoodNightScene(engine::Runtime& runtime) {
    // This only ties the builder to the scene's name. PlayTimeManager::RouteScene decides when the
    // scene replaces the map or a minigame.
    runtime.RegisterScene(kGoodNightSceneName, BuildGoodNight);
}
