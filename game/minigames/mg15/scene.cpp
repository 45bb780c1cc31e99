#include "game/minigames/mg15/scene.h"

#include <array>
#include <string>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg15/box_component.h"
#include "game/minigames/mg15/game_manager.h"
#include "game/minigames/mg15/sort_item_component.h"
#include "game/minigames/mg15/sort_item_smoke_particles_component.h"
#include "game/minigames/mg15/sort_item_touch_component.h"
#include "game/shared/feedback/smoke_particles_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg15 {

namespace {

constexpr int kBoxBackOrder = 2;  // a tool in its box is drawn at 3, between back and front
constexpr int kBoxFrontOrder = 4;
constexpr int kItemOrder = 10;
constexpr int kBubbleOrder = 12;

constexpr int kRoundsToPlay = 5;
// Our own toy tools: bright colours and a bold outline against the calm wall; 2.6 units square, so
// that the large copy fills its bubble.
constexpr std::array<const char*, 8> kTools{"toy-hammer", "toy-wrench",      "toy-screwdriver",
                                            "toy-saw",    "toy-paintbrush",  "toy-ruler",
                                            "toy-broom",  "toy-nut-and-bolt"};

// The boxes stand on the workshop floor, small to large from left to right. A box's position is
// the bottom of its picture; its scale makes its size.
constexpr float kBoxesY = -4.8f;
// The copies float above the boxes: the first one stays clear of the home button at 16:10.
constexpr std::array<float, 3> kBoxX{-5.2f, 0.0f, 5.2f};
constexpr std::array<float, 3> kBoxScale{0.65f, 0.95f, 1.3f};
// The drop area: the box and a generous band above its rim, in the box's own units.
constexpr engine::Vec2 kDropSize{3.4f, 4.0f};
constexpr engine::Vec2 kDropOffset{0.0f, 2.0f};

constexpr float kItemRadius = 1.35f;  // the copy is grabbed anywhere on its bubble

using shared::frame::AddBox;
using shared::frame::AddObject;
using shared::frame::AddSprite;

// One copy: the tool picture on its root, the soap bubble around it, a smoke puff kept ready.
engine::Prefab SortItemTemplate() {
    return [] {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* obj = rt.CreateObject("SortItem");
        obj->SetTag(shared::frame::kDraggableTag);
        auto* collider = obj->AddComponent<engine::CircleCollider2D>();
        collider->radius = kItemRadius;

        engine::SceneObject* root = rt.CreateObject("Root", obj);
        engine::SpriteRenderer* picture = AddSprite(root, "", kItemOrder);
        picture->sprite = nullptr;

        engine::SceneObject* bubble = rt.CreateObject("Bubble", obj);
        engine::SpriteRenderer* bubbleSprite = AddSprite(bubble, "soap-bubble", kBubbleOrder);

        engine::SceneObject* smoke = rt.CreateObject("Smoke", obj);
        engine::ParticleEmitter* ps =
            SmokeParticlesController::AddSmokeEmitter(smoke, shared::frame::kSmokeOrder);
        ps->maxParticles = 2 * SortItemSmokeParticlesComponent::kBurstCount;
        auto* smokeComponent = smoke->AddComponent<SortItemSmokeParticlesComponent>();

        auto* item = shared::frame::AddSortItem<SortItemComponent, SortItemTouchComponent>(obj, collider);
        item->itemSprite = picture;
        item->root = root;
        item->bubbleTransform = bubble;
        item->bubbleSpriteRenderer = bubbleSprite;
        item->smokeParticlesComponent = smokeComponent;
        return obj;
    };
}

BoxComponent* BuildBox(engine::SceneObject* parent, int i) {
    engine::Runtime& rt = engine::Runtime::Current();
    const auto at = static_cast<std::size_t>(i);
    engine::SceneObject* obj = AddObject("Box" + std::to_string(i), parent, {kBoxX[at], kBoxesY, 0.0f});
    obj->transform.SetLocalScale({kBoxScale[at], kBoxScale[at], 1.0f});
    engine::SceneObject* root = rt.CreateObject("Root", obj);
    engine::SceneObject* back = rt.CreateObject("Back", root);
    AddSprite(back, "box-back", kBoxBackOrder);
    engine::SceneObject* front = rt.CreateObject("Front", root);
    AddSprite(front, "box-front", kBoxFrontOrder);
    auto* drop = AddBox(obj, kDropSize, kDropOffset);
    auto* box = obj->AddComponent<BoxComponent>();
    box->sizeType = static_cast<SizeType>(i);
    box->root = root;
    box->colliderComponent = drop;
    return box;
}

}  // namespace

void BuildScene() {
    engine::Runtime& rt = engine::Runtime::Current();

    engine::Camera* cam = shared::frame::MakeMainCamera(6.0f, {0.89f, 0.93f, 0.96f, 1.0f});

    // Never below its own size and at its own height: the floor line stays where the boxes stand.
    shared::frame::AddBackdrop(nullptr, "bg-workshop", shared::frame::BackdropFit{true, false});

    engine::SceneObject* boxes = rt.CreateObject("Boxes");
    std::vector<BoxComponent*> boxComponents;
    for (int i = 0; i < kSizeCount; ++i) boxComponents.push_back(BuildBox(boxes, i));

    engine::SceneObject* holder = rt.CreateObject("SortItems");

    auto* manager = shared::frame::AddTouchGameManager<GameManager>(cam);
    manager->roundsToPlay = kRoundsToPlay;
    manager->boxComponents = boxComponents;
    for (const char* tool : kTools)
        if (const engine::Sprite* s = engine::TryFindSprite(tool))
            manager->configuration.Sprites.push_back(s);
    manager->mainCamera = cam;
    manager->sortItemsHolder = holder;
    manager->sortItemComponentPrefab = SortItemTemplate();
    manager->wrongHolderComponentPrefab = shared::wrong_holder::WrongHolderComponent::Template();
}

}  // namespace minigames::mg15
