/*
 * Builds the scene in code: a table of shapes and colours becomes the configuration, the balloon
 * is assembled from nested objects, and the manager receives pointers to the parts it steers.
 * Movement is split over two levels, with the trips in and out on the balloon's outer object and
 * the idle bob on the root inside it. The patches live outside both until one is placed, when the
 * manager hangs it under the inner root.
 */
#include "game/minigames/mg10/scene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/timeline.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg10/bunny_component.h"
#include "game/minigames/mg10/game_manager.h"
#include "game/minigames/mg10/hot_air_balloon_component.h"
#include "game/minigames/mg10/patch_component.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg10 {

namespace {

// Higher orders are drawn in front. The bunny sits between envelope and basket, so the basket
// covers its lower part, and patches stay above the hole they are laid on. The manager raises a
// patch by 2 above its default, which still keeps it in front of everything here.
constexpr int kEnvelopeOrder = 1;
constexpr int kBunnyOrder = 2;
constexpr int kBasketOrder = 3;
constexpr int kHoleOrder = 5;
constexpr int kPatchOrder = 10;

// The balloon is parked left of the centre; the envelope's hole sits 5 to 6 units left of the
// patches, which pop up 6 right of the screen centre.
constexpr engine::Vec3 kBalloonPark{-0.5f, -0.3f, 0.0f};
constexpr engine::Vec3 kEnvelopePlace{0.0f, 1.9f, 0.0f};
constexpr float kEnvelopeScale = 1.05f;
// Relative to the breathing root: with the balloon parked the hole is at (-0.5, 2.0), and the bob
// lifts it to 2.18 at most.
constexpr engine::Vec3 kHolePlace{0.0f, 2.3f, 0.0f};
constexpr float kHoleScale = 1.1f;
constexpr engine::Vec3 kBasketPlace{0.0f, -2.05f, 0.0f};
constexpr engine::Vec3 kBunnyPlace{0.0f, -2.6f, 0.0f};
constexpr float kBunnyScale = 0.72f;
constexpr float kPatchRadius = 1.2f;

// The trips: in from below left, out up and to the right (seconds, local units of the balloon).
constexpr float kInTime = 2.2f;
constexpr float kOutTime = 2.0f;
constexpr engine::Vec2 kInFrom{-15.0f, -3.0f};
constexpr engine::Vec2 kOutTo{4.0f, 15.0f};
// The idle bob of the envelope, basket and bunny.
constexpr float kBreatheTime = 3.0f;
constexpr float kBreatheRise = 0.18f;

// Shape names are the middle part of sprite names, so a new one needs both a filled and an outline
// picture.
struct Kind {
    const char* shape;
    const char* wrongShape;
    engine::Color balloon;
    engine::Color patch;
};

// The row index is the kind id. There are as many rows as balloons to fix, so a full game shows
// each row once; with fewer rows the game would end early. Every shape is the fitting one in one
// row and the wrong one in another, and the two in a row must differ, or both patches would look
// right.
constexpr std::array<Kind, 8> kKinds{{
    {"circle", "square", {0.93f, 0.30f, 0.30f, 1.0f}, {1.0f, 0.86f, 0.35f, 1.0f}},
    {"square", "triangle", {1.0f, 0.60f, 0.20f, 1.0f}, {0.36f, 0.62f, 0.96f, 1.0f}},
    {"triangle", "circle", {0.98f, 0.82f, 0.25f, 1.0f}, {0.88f, 0.34f, 0.58f, 1.0f}},
    {"star", "hexagon", {0.38f, 0.78f, 0.40f, 1.0f}, {1.0f, 0.85f, 0.30f, 1.0f}},
    {"heart", "diamond", {0.35f, 0.60f, 0.95f, 1.0f}, {0.96f, 0.42f, 0.52f, 1.0f}},
    {"diamond", "star", {0.64f, 0.44f, 0.88f, 1.0f}, {0.45f, 0.86f, 0.80f, 1.0f}},
    {"crescent", "heart", {0.95f, 0.48f, 0.70f, 1.0f}, {0.98f, 0.92f, 0.45f, 1.0f}},
    {"hexagon", "crescent", {0.28f, 0.74f, 0.74f, 1.0f}, {1.0f, 0.62f, 0.30f, 1.0f}},
}};

using shared::frame::AddCharacter;
using shared::frame::AddObject;
using shared::frame::AddSprite;
using shared::frame::AddTimeline;

HotAirBalloonConfiguration MakeConfiguration() {
    HotAirBalloonConfiguration config;
    const engine::Sprite* envelope = engine::TryFindSprite("balloon-envelope");
    for (const Kind& k : kKinds) {
        // For the heart row this gives "shape-heart" for the fitting patch, "shape-heart-outline"
        // for the hole and "shape-diamond" for the wrong patch. The envelope picture is shared by
        // all kinds, which differ in its tint.
        const std::string shape = std::string("shape-") + k.shape;
        config.hotAirBalloonVisualList.push_back({envelope, engine::TryFindSprite(shape),
                                                  engine::TryFindSprite(std::string("shape-") + k.wrongShape),
                                                  engine::TryFindSprite(shape + "-outline"), k.balloon,
                                                  k.patch});
    }
    return config;
}

PatchComponent* BuildPatch(engine::SceneObject* parent, const char* name) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* obj = rt.CreateObject(name, parent);
    obj->SetTag(shared::frame::kDraggableTag);
    obj->AddComponent<engine::CircleCollider2D>()->radius = kPatchRadius;
    engine::SceneObject* root = rt.CreateObject("Root", obj);
    engine::SpriteRenderer* sprite = AddSprite(root, "", kPatchOrder);
    // The picture sits on a child that starts inactive, so the patch is unseen while its own
    // object, with the collider and the component, stays active.
    root->SetActive(false);
    auto* patch = obj->AddComponent<PatchComponent>();
    patch->spriteRenderer = sprite;
    patch->root = root;
    return patch;
}

// Two keys for each axis make an eased straight path. The way in, for example, takes x from -15 to
// 0 and y from -3 to 0 in 2.2 s.
std::shared_ptr<engine::TimelineAsset> TripAsset(engine::Vec2 from, engine::Vec2 to, float seconds) {
    auto asset = std::make_shared<engine::TimelineAsset>();
    asset->AddPropertyTrack(
        "Trip", {{"", "position.x", engine::KeyCurve::Smooth({{0.0f, from.x}, {seconds, to.x}})},
                 {"", "position.y", engine::KeyCurve::Smooth({{0.0f, from.y}, {seconds, to.y}})}});
    return asset;
}

HotAirBalloonComponent* BuildBalloon(engine::Camera* cam, const HotAirBalloonConfiguration* config,
                                     engine::Timeline** in, engine::Timeline** out) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* obj = AddObject("HotAirBalloon", nullptr, {kInFrom.x, kInFrom.y, 0.0f});

    // The bob needs an object of its own: it writes position.y, as the trips do, and on one object
    // the two timelines would overwrite each other.
    engine::SceneObject* breathe = AddObject("BreatheRoot", obj, kBalloonPark);
    auto bob = std::make_shared<engine::TimelineAsset>();
    // The keys are positions, not offsets, so each includes the parking height: -0.3, then -0.12
    // at 1.5 s, then -0.3 again at 3 s. Equal first and last keys let the loop repeat without a
    // jump.
    bob->AddPropertyTrack("Bob",
                          {{"", "position.y",
                            engine::KeyCurve::Smooth({{0.0f, kBalloonPark.y},
                                                      {kBreatheTime * 0.5f, kBalloonPark.y + kBreatheRise},
                                                      {kBreatheTime, kBalloonPark.y}})}});
    AddTimeline(breathe, bob, engine::TimelineWrap::Loop, true);

    engine::SceneObject* envelope = AddObject("Envelope", breathe, kEnvelopePlace);
    envelope->transform.SetLocalScale(kEnvelopeScale);
    engine::SpriteRenderer* envelopeSprite = AddSprite(envelope, "balloon-envelope", kEnvelopeOrder);
    // A sibling of the envelope and not its child, so the envelope's scale of 1.05 does not
    // multiply the hole's own 1.1. The hole's position is also the target that patches are
    // measured against.
    engine::SceneObject* hole = AddObject("Hole", breathe, kHolePlace);
    hole->transform.SetLocalScale(kHoleScale);
    engine::SpriteRenderer* holeSprite = AddSprite(hole, "", kHoleOrder);

    engine::SceneObject* basket = AddObject("Basket", breathe, kBasketPlace);
    AddSprite(basket, "balloon-basket", kBasketOrder);

    engine::SceneObject* bunnyObj = AddObject("Bunny", breathe, kBunnyPlace);
    bunnyObj->transform.SetLocalScale(kBunnyScale);
    auto* spineController = AddCharacter<shared::spine_controllers::SpineBunnyController>(
        rt.CreateObject("BunnySpine", bunnyObj), "bunny", kBunnyOrder);
    auto* bunny = bunnyObj->AddComponent<BunnyComponent>();
    bunny->spineBunnyController = spineController;

    // Made without a parent, so waiting patches keep their place on the screen while the balloon
    // bobs and travels.
    engine::SceneObject* staticRoot = rt.CreateObject("PatchesRoot");
    PatchComponent* right = BuildPatch(staticRoot, "PatchRight");
    PatchComponent* wrong = BuildPatch(staticRoot, "PatchWrong");

    *in = AddTimeline(obj, TripAsset(kInFrom, {0.0f, 0.0f}, kInTime), engine::TimelineWrap::None);
    *out = AddTimeline(obj, TripAsset({0.0f, 0.0f}, kOutTo, kOutTime), engine::TimelineWrap::None);

    auto* balloon = obj->AddComponent<HotAirBalloonComponent>();
    balloon->balloonSpriteRenderer = envelopeSprite;
    balloon->holeSpriteRenderer = holeSprite;
    balloon->patchRightComponent = right;
    balloon->patchWrongComponent = wrong;
    balloon->bunnyComponent = bunny;
    // A plain pointer that does not keep the configuration alive; the manager's shared pointer
    // does, so it must outlast the balloon's use of it.
    balloon->balloonVisualData = config;
    balloon->mainCamera = cam;
    balloon->balloonStaticRoot = staticRoot;
    balloon->balloonBreatheRoot = breathe;
    return balloon;
}

}  // namespace

void BuildScene() {
    engine::Camera* cam = shared::frame::MakeMainCamera(6.0f, {0.55f, 0.8f, 0.96f, 1.0f});

    shared::frame::AddBackdrop(nullptr, "bg-sky", std::nullopt);

    // The manager's object comes before the balloon; the manager is handed each part as it is
    // made, and holds the configuration as long as the scene lives.
    engine::SceneObject* managerObj = engine::Runtime::Current().CreateObject("GameManager");
    auto* manager = managerObj->AddComponent<GameManager>();
    manager->mainCamera = cam;
    // Has to be set before BuildBalloon is called, which takes the raw pointer from it.
    manager->configuration = std::make_shared<HotAirBalloonConfiguration>(MakeConfiguration());
    // The balloon must be in place by the time the manager's Start runs: with none it would count
    // zero kinds and finish the game at once. The call also fills in the two trip timelines
    // through its last arguments.
    manager->hotAirBalloonComponent =
        BuildBalloon(cam, manager->configuration.get(), &manager->balloonInPlayableDirector,
                     &manager->balloonOutPlayableDirector);
    manager->multiTouchManagerComponent = shared::frame::AddMultiTouchManager(cam);
    manager->wrongHolderComponent = shared::wrong_holder::WrongHolderComponent::AddToScene();
    shared::frame::AddBrightStars();
    manager->hintHand = shared::frame::AddHintHand(managerObj);
}

}  // namespace minigames::mg10
