/*
 * Builds the whole scene in code and joins its components by plain pointers. BuildScene makes the
 * camera and backdrop, then three flowers, then the bee to be dragged, and last the manager, which
 * receives pointers to the flowers, the bee and the director that flies it in. Every flower also
 * owns a resident bee, built by the same AddVisibleBee as the dragged one. One sprite list,
 * indexed by flower id, goes to the flowers and to the thought bubble, so an id means the same
 * picture in both.
 */
#include "game/minigames/mg07/scene.h"

#include <array>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg07/bee_controller.h"
#include "game/minigames/mg07/bee_timelines.h"
#include "game/minigames/mg07/bee_touch_controller.h"
#include "game/minigames/mg07/flower_controller.h"
#include "game/minigames/mg07/game_manager.h"
#include "game/shared/characters/spine_bee_controller.h"
#include "game/shared/feedback/bubble_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg07 {

namespace {

// Sorting orders, higher in front: stem 2, head 3, resident bee 6, pollen 9, dragged bee 10
// (kReturnedOrder), bubble 20 and the flower inside it 21. A new layer has to fit into these gaps.
constexpr int kStemOrder = 2;
constexpr int kHeadOrder = 3;
constexpr int kResidentOrder = GameManager::kLandingOrder;
constexpr int kPollenOrder = 9;
constexpr int kBubbleOrder = 20;

// The ten flower kinds, by id.
constexpr std::array<const char*, GameManager::kFlowerKinds> kFlowerSprites{
    "tulip",   "rose",        "sunflower", "cherry-blossom", "hibiscus",
    "blossom", "flower-blue", "lotus",     "rosette",        "hyacinth"};

// Must list a position for each flower of the row: a missing entry would be 0 and put that flower
// in the middle. The spacing of 6 leaves 2.8 units between drop areas 3.2 wide (-7.6 to -4.4, then
// -1.6 to 1.6), so a bee's centre is never over two flowers.
constexpr std::array<float, GameManager::kFlowersPerRow> kFlowerX{-6.0f, 0.0f, 6.0f};
constexpr float kFlowerY = -3.6f;
// With kFlowerY the heads sit at y -1.6, and the drop areas centred on them span -3.2 to 0.
constexpr float kHeadY = 2.0f;       // flower head above the flower's origin
constexpr float kHeadScale = 1.35f;  // 2.7 units
constexpr engine::Vec2 kDropSize{3.2f, 3.2f};
// In the director's space. The bee's touch circle reaches down to 2.2 - 1.2 = 1.0 here, which
// keeps a waiting bee clear of the drop areas.
constexpr engine::Vec2 kBeeWaitPoint{0.0f, 2.2f};
constexpr float kBeeVisibleScale = 1.4f;  // the bee picture is 1.6 units tall at 1
constexpr float kBodyHeight = 0.8f;       // the bee skeleton's body bone above its root
constexpr float kResidentScale = 0.8f;
constexpr float kBeeTouchRadius = 1.2f;

using shared::frame::AddBox;
using shared::frame::AddCharacter;
using shared::frame::AddObject;
using shared::frame::AddSprite;
using shared::frame::AddTimeline;

// The visible bee: its skeleton centred on the bee's position, idling with a random phase.
engine::SceneObject* AddVisibleBee(engine::SceneObject* bee, BeeController* controller, int order) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* root = rt.CreateObject("Root", bee);
    // The visible scale sits on this child and not on the bee, so the bee's collider, pollen and
    // bubble keep their own sizes. A resident bee is scaled by its parent as well: 0.8 * 1.4 =
    // 1.12.
    root->transform.SetLocalScale({kFaceRight * kBeeVisibleScale, kBeeVisibleScale, 1.0f});
    // Lowered so that the body, not the skeleton's root, lies on the bee's position. The offset is
    // scaled with the root: 0.8 * 1.4 = 1.12 units for the dragged bee.
    engine::SceneObject* body = AddObject("Skeleton", root, {0.0f, -kBodyHeight, 0.0f});
    auto* ctrl = AddCharacter<shared::spine_controllers::SpineBeeController>(body, "bee", order);
    ctrl->meshRenderer = ctrl->skeletonAnimation;
    // Four bees pass through here, three residents and the dragged one; the random start time of
    // up to 1.2 s keeps them from blinking in step.
    if (engine::AnimationState* state = ctrl->skeletonAnimation->State())
        if (engine::TrackEntry* e = state->SetAnimation(0, "idle_blink", true))
            e->trackTime = rt.Rng().Range(0.0f, 1.2f);
    controller->spineBeeController = ctrl;
    controller->root = root;
    return root;
}

// The thought bubble at the bee's upper right, showing a flower; closed at first.
shared::BubbleController* AddBubble(engine::SceneObject* bee,
                                    const std::vector<const engine::Sprite*>& flowers) {
    engine::Runtime& rt = engine::Runtime::Current();
    // The anchor holds the fixed place and the 0.85 size, which leaves the bubble's own scale free
    // to go between closed and open.
    engine::SceneObject* anchor = AddObject("BubbleAnchor", bee, {1.45f, 1.35f, 0.0f});
    anchor->transform.SetLocalScale(0.85f);
    engine::SceneObject* bubbleObj = rt.CreateObject("Bubble", anchor);
    // Zero scale keeps the bubble closed while its object stays active.
    bubbleObj->transform.SetLocalScale(0.0f);
    auto* background = AddSprite(bubbleObj, "ui-bubble-blue", kBubbleOrder);
    engine::SceneObject* item = AddObject("BubbleItem", bubbleObj, {0.26f, 0.2f, 0.0f});
    item->transform.SetLocalScale(1.0f);
    // The first flower is just a placeholder; the controller gets the full list to pick the wanted
    // one from.
    auto* itemRenderer = AddSprite(item, kFlowerSprites[0], kBubbleOrder + 1);
    shared::BubbleController* bubble = shared::frame::AddBubbleController(bubbleObj, background, itemRenderer,
                                                                          flowers, shared::BubbleType::Blue);
    bubble->animator->resetOnEnable = false;  // the bee is hidden and shown again between flights
    return bubble;
}

// The emitter plays from the start but with emission off, so no grain appears until
// emissionEnabled is set. At 28 grains a second living 1.1 s at most, about 31 are alive at once.
engine::ParticleEmitter* AddPollen(engine::SceneObject* obj) {
    auto* ps = obj->AddComponent<engine::ParticleEmitter>();
    ps->playOnAwake = true;
    ps->looping = true;
    ps->duration = 2.0f;
    ps->emissionEnabled = false;
    ps->rateOverTime = 28.0f;
    ps->startLifetime = {0.6f, 1.1f};
    ps->startSpeed = {0.2f, 0.7f};
    ps->startSize = {0.18f, 0.36f};
    ps->startColor = {engine::Color{1.0f, 0.85f, 0.2f, 1.0f}, engine::Color{1.0f, 0.97f, 0.6f, 1.0f}};
    // Grains stay opaque for 60% of their life and then fade out, while the size curve shrinks
    // them to 40%: one born at 0.36 ends at about 0.14.
    ps->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->sizeOverLifetime = engine::KeyCurve::Linear({{0.0f, 1.0f}, {1.0f, 0.4f}});
    ps->gravity = {0.0f, -0.8f};
    ps->shapeRadius = 0.35f;
    ps->sprite = engine::TryFindSprite("fx-pollen");
    ps->sortingOrder = kPollenOrder;
    return ps;
}

// The bee the child drags, under the director that flies it in.
BeeController* BuildDraggedBee(engine::SceneObject* director,
                               const std::vector<const engine::Sprite*>& flowers) {
    // A child of the director, placed at the same wait point that BuildScene hands to the fly-in
    // timeline. Change both together.
    engine::SceneObject* bee = AddObject("Bee", director, {kBeeWaitPoint.x, kBeeWaitPoint.y, 0.0f});
    auto* controller = bee->AddComponent<BeeController>();
    controller->pollenParticleSystem = AddPollen(bee);  // the collider ranks by this renderer
    auto* touch = bee->AddComponent<engine::CircleCollider2D>();
    // Not affected by the visible scale: 2.4 units across, slightly more than the picture's 1.6 *
    // 1.4 = 2.24, which is kind to small fingers.
    touch->radius = kBeeTouchRadius;
    AddVisibleBee(bee, controller, GameManager::kReturnedOrder);
    controller->bubbleController = AddBubble(bee, flowers);
    // The drag component and the bee controller need each other, so both pointers are set here.
    auto* drag = bee->AddComponent<BeeTouchController>();
    drag->beeController = controller;
    controller->beeTouchController = drag;
    return controller;
}

// The flower has two branches: "Grow" carries the picture, "Root" the landing point with the
// resident bee. The drop box sits on the flower itself, so swelling the picture changes neither
// the drop area nor the bee. The index must be 0 to 2, as it is used unchecked in kFlowerX.
FlowerController* BuildFlower(engine::SceneObject* parent, int index,
                              const std::vector<const engine::Sprite*>& flowers) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* obj = AddObject("Flower" + std::to_string(index), parent,
                                         {kFlowerX[static_cast<std::size_t>(index)], kFlowerY, 0.0f});

    // Creation order matters: an object created under the flower before this one would take its
    // place as first child.
    engine::SceneObject* grow = rt.CreateObject("Grow", obj);  // first child: swells on hover
    engine::SceneObject* stem = AddObject("Stem", grow, {0.0f, -0.9f, 0.0f});
    stem->transform.SetLocalScale({0.2f, 5.8f, 1.0f});
    AddSprite(stem, "dim-square", kStemOrder)->color = {0.3f, 0.62f, 0.2f, 1.0f};
    for (int side = 0; side < 2; ++side) {
        engine::SceneObject* leaf = rt.CreateObject(side == 0 ? "LeafLeft" : "LeafRight", grow);
        // The sign mirrors the leaves: the left one is at x -0.38, y -1.2, turned +55 degrees; the
        // right one at x 0.38, y -0.65, turned -55.
        const float s = side == 0 ? -1.0f : 1.0f;
        leaf->transform.SetLocalPosition({0.38f * s, -1.2f + 0.55f * static_cast<float>(side), 0.0f});
        leaf->transform.SetLocalRotation(-s * 55.0f);
        leaf->transform.SetLocalScale({0.2f, 0.45f, 1.0f});
        AddSprite(leaf, "shape-circle", kStemOrder)->color = {0.36f, 0.7f, 0.24f, 1.0f};
    }
    engine::SceneObject* head = AddObject("Head", grow, {0.0f, kHeadY, 0.0f});
    head->transform.SetLocalScale(kHeadScale);
    auto* headRenderer = AddSprite(head, kFlowerSprites[0], kHeadOrder);

    // At head height, which is also the centre of the drop box added below.
    engine::SceneObject* landing = AddObject("Root", obj, {0.0f, kHeadY, 0.0f});
    engine::SceneObject* residentObj = rt.CreateObject("ResidentBee", landing);
    residentObj->transform.SetLocalScale({kResidentScale, kResidentScale, 1.0f});
    auto* resident = residentObj->AddComponent<BeeController>();
    AddVisibleBee(residentObj, resident, kResidentOrder);
    // Loops, unlike the fly-in. It is given the same scale the resident was created with, so
    // change it through the constant.
    auto* idle = AddTimeline(residentObj, IdleBeeAroundTimeline(kResidentScale), engine::TimelineWrap::Loop);

    auto* box = AddBox(obj, kDropSize, {0.0f, kHeadY});
    auto* flower = obj->AddComponent<FlowerController>();
    flower->flowerSpriteRenderer = headRenderer;
    flower->flowerSprites = flowers;
    flower->beeController = resident;
    flower->boxCollider2D = box;
    flower->rootTransform = &landing->transform;
    flower->idleBeeAroundTimeline = idle;
    return flower;
}

}  // namespace

void BuildScene() {
    engine::Runtime& rt = engine::Runtime::Current();

    engine::Camera* cam = shared::frame::MakeMainCamera(6.0f, {0.55f, 0.8f, 0.97f, 1.0f});

    shared::frame::AddCloudRow(shared::frame::AddScenery("bg-meadow"), cam,
                               {.count = 2,
                                .y = 4.9f,
                                .yStep = -0.9f,
                                .scale = 0.8f,
                                .scaleStep = -0.2f,
                                .look = {0.8f, {0.15f, 0.35f}}});
    // Keeps the order of kFlowerSprites, because the position in this list is the flower id.
    const std::vector<const engine::Sprite*> flowers = shared::frame::FindSprites(kFlowerSprites);

    engine::SceneObject* flowerRow = rt.CreateObject("Flowers");
    // Filled in the order of kFlowerX, which gives the manager the left to right order it expects.
    std::vector<FlowerController*> flowerControllers;
    for (int i = 0; i < GameManager::kFlowersPerRow; ++i)
        flowerControllers.push_back(BuildFlower(flowerRow, i, flowers));

    engine::SceneObject* beeIn = rt.CreateObject("BeeIn");
    BeeController* bee = BuildDraggedBee(beeIn, flowers);
    auto* director =
        AddTimeline(beeIn, BeeInTimeline(kBeeWaitPoint, kBeeVisibleScale), engine::TimelineWrap::None);

    shared::frame::AddBrightStars();

    // The manager gets the dragged bee directly; a resident bee hangs on the beeController of its
    // flower.
    auto* manager = shared::frame::AddGameManager<GameManager>();
    manager->wrongHolderPrefab = shared::wrong_holder::WrongHolderComponent::PlainTemplate();
    manager->flowerControllers = flowerControllers;
    manager->beeController = bee;
    manager->beeInTimelinePlayableDirector = director;
}

}  // namespace minigames::mg07
