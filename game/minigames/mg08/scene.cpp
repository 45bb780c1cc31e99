#include "game/minigames/mg08/scene.h"

#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg08/bubble_controller.h"
#include "game/minigames/mg08/cupcake_controller.h"
#include "game/minigames/mg08/cupcake_touch_controller.h"
#include "game/minigames/mg08/dispenser_controller.h"
#include "game/minigames/mg08/game_manager.h"
#include "game/minigames/mg08/kid_controller.h"
#include "game/minigames/mg08/topping_controller.h"
#include "game/minigames/mg08/topping_touch_controller.h"
#include "game/shared/characters/spine_kid_controller.h"
#include "game/shared/feedback/bubble_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg08 {

namespace {

constexpr int kKidOrder = 3;
constexpr int kTubBackOrder = 2;
constexpr int kScoopOrder = 5;
constexpr int kTubFrontOrder = 8;
constexpr int kCupcakeOrder = 10;
constexpr int kBubbleOrder = 30;

// Topping colours by id: pink, chocolate brown, vanilla yellow, mint.
constexpr std::array<engine::Color, GameManager::AllDifferentColors> kToppingColors{{
    {1.0f, 0.55f, 0.72f, 1.0f},
    {0.58f, 0.36f, 0.24f, 1.0f},
    {1.0f, 0.86f, 0.38f, 1.0f},
    {0.55f, 0.9f, 0.72f, 1.0f},
}};

// The dispenser: three tubs on the counter; scoops wait inside them, under one sprite mask whose
// top is the tubs' rim, and rise 2.75 units to show above it.
constexpr engine::Vec3 kDispenserPlace{-6.0f, -3.55f, 0.0f};
constexpr std::array<float, 3> kTubX{-2.2f, 0.0f, 2.2f};
constexpr float kTubScale = 0.6f;
constexpr float kTubRim = 1.56f;          // the front's rim band, above the tub's bottom
constexpr float kScoopShowAbove = 0.45f;  // a risen scoop's centre above the rim
constexpr engine::Vec2 kMaskSize{7.0f, 3.6f};
constexpr engine::Color kTubColor{0.62f, 0.85f, 1.0f, 1.0f};

constexpr engine::Vec3 kCupcakeSpawn{-0.2f, -2.85f, 0.0f};
// The stacked toppings' bottom place above the cupcake's centre (the base's rim).
constexpr float kToppingsBase = 1.15f;
// The cupcake's box covers the case and the whole stack, so a scoop dropped anywhere on it counts.
constexpr engine::Vec2 kCupcakeBoxSize{2.6f, 4.6f};
constexpr engine::Vec2 kCupcakeBoxOffset{0.0f, 1.5f};
constexpr engine::Vec2 kScoopSize{1.9f, 1.4f};

// The customer: the kid's object is its standing place; the skeleton stands lower and to the right.
constexpr engine::Vec3 kKidPlace{4.3f, -2.4f, 0.0f};
constexpr engine::Vec3 kKidSpineOffset{1.4f, -3.2f, 0.0f};
constexpr float kKidScale = 2.0f;
constexpr engine::Vec3 kMouthOffset{1.4f, 0.25f, 0.0f};  // the skeleton's mouth, 1.72 units up, x2
constexpr engine::Vec2 kFeedingSize{3.6f, 5.8f};
constexpr engine::Vec2 kFeedingOffset{1.4f, -0.3f};
constexpr engine::Vec3 kBubbleOffset{-1.6f, 4.6f, 0.0f};
constexpr float kBubbleArtScale = 1.35f;
constexpr float kBubbleCupcakeScale = 0.65f;

using shared::frame::AddBox;
using shared::frame::AddCharacter;
using shared::frame::AddObject;
using shared::frame::AddSprite;

ToppingController* AddToppingPicture(engine::SceneObject* obj, int order) {
    auto* picture = AddSprite(obj, "scoop", order);
    auto* topping = obj->AddComponent<ToppingController>();
    topping->spriteRenderer = picture;
    topping->toppingTypeSprites.assign(GameManager::AllDifferentColors, picture->sprite);
    topping->toppingTypeColors.assign(kToppingColors.begin(), kToppingColors.end());
    return topping;
}

// A scoop of the dispenser: hidden inside the dispenser until it rises, touchable once risen.
engine::SceneObject* BuildScoop() {
    engine::SceneObject* obj = engine::Runtime::Current().CreateObject("Scoop");
    ToppingController* topping = AddToppingPicture(obj, kScoopOrder);
    topping->spriteRenderer->maskInteraction = engine::MaskInteraction::VisibleOutsideMask;
    AddBox(obj, kScoopSize);
    obj->AddComponent<ToppingTouchController>()->SetEnabled(false);
    return obj;
}

// A topping stacked on a cupcake.
engine::Prefab StackedToppingTemplate(int order) {
    return [order] {
        engine::SceneObject* obj = engine::Runtime::Current().CreateObject("Topping");
        AddToppingPicture(obj, order);
        AddBox(obj, kScoopSize);
        return obj;
    };
}

// A cupcake case with the parent of its stacked toppings; `order` is the case's sorting order.
CupcakeController* BuildCupcakeParts(engine::SceneObject* root, int order) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* base = rt.CreateObject("Base", root);
    AddSprite(base, "cupcake-base", order);
    engine::SceneObject* toppings = AddObject("Toppings", root, {0.0f, kToppingsBase, 0.0f});
    auto* cupcake = root->AddComponent<CupcakeController>();
    cupcake->cupcakeBase = base;
    cupcake->toppings = toppings;
    cupcake->toppingPrefab = StackedToppingTemplate(order + 1);
    return cupcake;
}

engine::Prefab CupcakeTemplate() {
    return [] {
        engine::SceneObject* root = engine::Runtime::Current().CreateObject("Cupcake");
        AddBox(root, kCupcakeBoxSize, kCupcakeBoxOffset);
        BuildCupcakeParts(root, kCupcakeOrder);
        root->AddComponent<CupcakeTouchController>()->SetEnabled(false);
        return root;
    };
}

DispenserController* BuildDispenser() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* root = AddObject("Dispenser", nullptr, kDispenserPlace);
    engine::SceneObject* spawns = rt.CreateObject("ToppingSpawns", root);
    for (std::size_t i = 0; i < kTubX.size(); ++i) {
        const std::string n = std::to_string(i);
        engine::SceneObject* back = AddObject("TubBack" + n, root, {kTubX[i], 0.0f, 0.0f});
        back->transform.SetLocalScale(kTubScale);
        AddSprite(back, "bin-back", kTubBackOrder)->color = {0.85f, 0.93f, 1.0f, 1.0f};
        engine::SceneObject* front = AddObject("TubFront" + n, root, {kTubX[i], 0.0f, 0.0f});
        front->transform.SetLocalScale(kTubScale);
        AddSprite(front, "bin-front", kTubFrontOrder)->color = kTubColor;
        AddObject("Spawn" + n, spawns,
                  {kTubX[i], kTubRim + kScoopShowAbove - DispenserController::kRiseY, 0.0f});
    }
    engine::SceneObject* mask = AddObject("Mask", root, {0.0f, kTubRim - kMaskSize.y * 0.5f, 0.0f});
    mask->AddComponent<engine::SpriteMask>()->size = kMaskSize;
    auto* dispenser = root->AddComponent<DispenserController>();
    dispenser->toppingSpawns = spawns;
    dispenser->toppingPrefab = BuildScoop;
    return dispenser;
}

BubbleController* BuildBubble(engine::SceneObject* parent) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* root = AddObject("Bubble", parent, kBubbleOffset);
    // The bubble's tail points down to the right, to the kid's head.
    engine::SceneObject* art = rt.CreateObject("BubbleArt", root);
    art->transform.SetLocalScale({-kBubbleArtScale, kBubbleArtScale, 1.0f});
    AddSprite(art, "ui-bubble-blue", kBubbleOrder);
    // The round face is 0.26 right of and 0.14 above the picture's centre (mirrored here).
    engine::SceneObject* face =
        AddObject("Face", root, {-0.26f * kBubbleArtScale, 0.14f * kBubbleArtScale - 0.08f, 0.0f});
    engine::SceneObject* cupcakeObj = rt.CreateObject("BubbleCupcake", face);
    cupcakeObj->transform.SetLocalScale(kBubbleCupcakeScale);
    CupcakeController* cupcake = BuildCupcakeParts(cupcakeObj, kBubbleOrder + 1);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(shared::BubbleController::ShowHideController());
    auto* bubble = root->AddComponent<BubbleController>();
    bubble->cupcakeController = cupcake;
    bubble->animator = animator;
    return bubble;
}

KidController* BuildKid() {
    engine::SceneObject* root = AddObject("Kid", nullptr, kKidPlace);
    AddBox(root, kFeedingSize, kFeedingOffset);
    engine::SceneObject* spineObj = AddObject("KidSpine", root, kKidSpineOffset);
    spineObj->transform.SetLocalScale(kKidScale);
    auto* spineKid = AddCharacter<shared::spine_controllers::SpineKidController>(spineObj, "kid", kKidOrder);
    engine::SceneObject* mouth = AddObject("Mouth", root, kMouthOffset);
    BubbleController* bubble = BuildBubble(root);
    auto* kid = root->AddComponent<KidController>();
    kid->bubbleController = bubble;
    kid->spineKidController = spineKid;
    kid->mouth = mouth;
    kid->kidSpine = spineObj;
    return kid;
}

}  // namespace

void BuildScene() {
    shared::frame::MakeMainCamera(6.0f, {1.0f, 0.89f, 0.93f, 1.0f});

    shared::frame::AddBackdrop(nullptr, "bg-shop");

    KidController* kid = BuildKid();
    DispenserController* dispenser = BuildDispenser();
    engine::SceneObject* spawn = AddObject("CupcakeSpawnPosition", nullptr, kCupcakeSpawn);

    shared::frame::AddBrightStars();

    auto* manager = shared::frame::AddGameManager<GameManager>();
    manager->cupcakePrefab = CupcakeTemplate();
    manager->dispenser = dispenser;
    manager->kid = kid;
    manager->wrongHolderPrefab = shared::wrong_holder::WrongHolderComponent::PlainTemplate();
    manager->cupcakeSpawnPosition = spawn;
}

}  // namespace minigames::mg08
