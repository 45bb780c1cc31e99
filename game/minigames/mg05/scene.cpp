/*
 * Assembles the bus minigame from code: camera, backdrop, drifting clouds, carts, the bus with its
 * three slots, the holder for the pictures and the plates that mark their places. The helpers in
 * the unnamed namespace build small object trees and return what the manager has to keep.
 * BuildScene runs them and adds the GameManager after them, since it is handed the finished bus,
 * the holder, the clouds and two prefabs. No picture is created here; the manager gets a prefab
 * that makes one per call.
 */
#include "game/minigames/mg05/scene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/timeline.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg05/bus_controller.h"
#include "game/minigames/mg05/cart_controller.h"
#include "game/minigames/mg05/carts_controller.h"
#include "game/minigames/mg05/game_manager.h"
#include "game/minigames/mg05/shape_slot_controller.h"
#include "game/minigames/mg05/sort_item_controller.h"
#include "game/minigames/mg05/sort_item_touch_controller.h"
#include "game/shared/characters/spine_cat_vehicle_controller.h"
#include "game/shared/feedback/wheel_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg05 {

namespace {

// Draw orders, higher in front: the carts use -20 to -18 and stay behind the bus. A waiting
// picture starts at 10, the same value as GameManager::kReturnedOrder, so one that goes back is
// drawn as it was before the drag.
constexpr int kCartOrder = -20;
constexpr int kBusBodyOrder = 1;
constexpr int kCatOrder = 2;
constexpr int kWheelOrder = 3;
constexpr int kSlotPlateOrder = 4;
constexpr int kSlotShapeOrder = 5;  // the bus and its slot art stay below placed pictures (6)
constexpr int kItemOrder = 10;

constexpr engine::Vec3 kItemsPlace{2.0f, 2.5f, 0.0f};
constexpr float kItemScale = 0.9f;
constexpr float kItemColliderSize = 2.0f;

// The bus picture (12 x 5.2 units, facing right) sits behind and above the bus's pivot: with the
// bus mirrored it stretches to the right of the stop point, its wheels on the road at the pivot.
constexpr engine::Vec3 kBodyPlace{-3.2f, 1.5f, 0.0f};
// Places inside the body are scaled by this and then mirrored by the bus. Slot 0 at x -4.05 lies
// at -3.2 + 0.85 * -4.05 = -6.64 from the pivot, which the mirror turns into +6.64; with the pivot
// at kBusStopX (-7.4) that is a world x of about -0.76. Slot 2 comes out at about -5.86, so slot
// indexes run from right to left.
constexpr float kBodyScale = 0.85f;
// In the picture's units: the three windows, the wheels and the driver's window.
constexpr std::array<engine::Vec3, 3> kSlotPlaces{
    {{-4.05f, 0.8f, 0.0f}, {-1.05f, 0.8f, 0.0f}, {1.95f, 0.8f, 0.0f}}};
// The windows are 3 apart and a drop area is 2.5 wide, so neighbouring areas keep a gap of 0.5.
constexpr engine::Vec2 kSlotDropSize{2.5f, 2.0f};
constexpr float kSlotPlateScale = 0.85f;
constexpr float kSlotShapeScale = 0.8f;
constexpr std::array<engine::Vec3, 2> kWheelPlaces{{{-3.6f, -1.7f, 0.0f}, {3.3f, -1.7f, 0.0f}}};
constexpr engine::Vec3 kCatPlace{4.45f, -0.65f, 0.0f};
constexpr float kCatScale = 0.62f;

// BuildCarts makes one cart per entry and reads kSignColors with the same index, so the two arrays
// must keep the same length.
constexpr std::array<float, 3> kCartXs{2.2f, 5.0f, 7.8f};
constexpr float kCartY = -2.9f;
constexpr float kCartScale = 0.8f;
// The signs' colours (the shapes are shown opaque once the carts have their shapes).
constexpr std::array<engine::Color, 3> kSignColors{
    {{0.94f, 0.33f, 0.31f, 1.0f}, {0.26f, 0.6f, 0.96f, 1.0f}, {0.55f, 0.36f, 0.85f, 1.0f}}};

using shared::frame::AddBox;
using shared::frame::AddCharacter;
using shared::frame::AddObject;
using shared::frame::AddSprite;

// Names that find no sprite are left out, so a list can come back shorter or empty;
// SortItemController::SetItemShape picks by the real size and keeps the old picture when the list
// is empty.
std::vector<const engine::Sprite*> SpriteList(std::initializer_list<const char*> names) {
    std::vector<const engine::Sprite*> out;
    for (const char* n : names)
        if (const engine::Sprite* s = engine::TryFindSprite(n)) out.push_back(s);
    return out;
}

SortItemSpritesData ItemPictures() {
    SortItemSpritesData d;
    d.CircleSprites = SpriteList({"cookie", "doughnut", "tangerine"});
    d.SquareSprites = SpriteList({"waffle", "butter", "wrapped-gift"});
    d.TriangleSprites = SpriteList({"pizza", "cheese-wedge", "rice-ball"});
    return d;
}

engine::Prefab SortItemTemplate(std::shared_ptr<const SortItemSpritesData> pictures) {
    // The shared pointer is captured by value, so the picture lists live as long as the prefab,
    // after BuildScene has returned.
    return [pictures] {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* obj = rt.CreateObject("SortItem");
        obj->transform.SetLocalScale(kItemScale);
        auto* picture = AddSprite(obj, "", kItemOrder);
        AddBox(obj, {kItemColliderSize, kItemColliderSize});
        auto* item = obj->AddComponent<SortItemController>();
        item->sortItemSpritesData = *pictures;
        item->spriteRenderer = picture;
        // Added after SortItemController, because the touch controller's Awake looks that
        // component up on the same object when its pointer is not set.
        auto* touch = obj->AddComponent<SortItemTouchController>();
        touch->sortItemController = item;
        touch->SetEnabled(false);  // until its pop ends
        item->sortItemTouchController = touch;
        return obj;
    };
}

ShapeSlotController* BuildSlot(engine::SceneObject* body, int k) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* slotObj =
        AddObject("Slot" + std::to_string(k), body, kSlotPlaces[static_cast<std::size_t>(k)]);
    // The drop box sits on the slot itself and not under Grow, so its area stays the same while
    // the plate and outline swell.
    auto* box = AddBox(slotObj, kSlotDropSize);
    // Must stay the slot's first child: GrowPart returns Child(0).
    engine::SceneObject* grow = rt.CreateObject("Grow", slotObj);
    engine::SceneObject* plate = rt.CreateObject("Plate", grow);
    plate->transform.SetLocalScale(kSlotPlateScale);
    engine::SceneObject* shape = rt.CreateObject("Shape", grow);
    shape->transform.SetLocalScale(kSlotShapeScale);
    auto* slot = slotObj->AddComponent<ShapeSlotController>();
    slot->slotSpriteRenderer = AddSprite(plate, "shape-slot-plate", kSlotPlateOrder);
    slot->spriteRenderer = AddSprite(shape, "shape-circle-outline", kSlotShapeOrder);
    slot->spriteRenderer->color = engine::Color::White();
    slot->circleSprite = engine::TryFindSprite("shape-circle-outline");
    slot->squareSprite = engine::TryFindSprite("shape-square-outline");
    slot->triangleSprite = engine::TryFindSprite("shape-triangle-outline");
    // ResetSlot and Describe take a child of Shape as a placed picture, so nothing else may be
    // parented here.
    slot->spriteTransform = shape;
    slot->boxCollider = box;
    return slot;
}

BusController* BuildBus() {
    engine::SceneObject* bus = AddObject("Bus", nullptr, {30.0f, GameManager::kBusY, 0.0f});
    // The negative x scale flips everything below it, so the bus drawn facing right faces left,
    // with the cat near its left end.
    bus->transform.SetLocalScale({-1.0f, 1.0f, 1.0f});
    engine::SceneObject* body = AddObject("Body", bus, kBodyPlace);
    body->transform.SetLocalScale(kBodyScale);
    AddSprite(body, "bus-side", kBusBodyOrder);
    for (std::size_t i = 0; i < kWheelPlaces.size(); ++i) {
        engine::SceneObject* wheel = AddObject("Wheel" + std::to_string(i), body, kWheelPlaces[i]);
        AddSprite(wheel, "bus-wheel", kWheelOrder);
        wheel->AddComponent<WheelController>();
    }
    engine::SceneObject* cat = AddObject("Cat", body, kCatPlace);
    cat->transform.SetLocalScale(kCatScale);
    auto* driver = AddCharacter<SpineCatVehicleController>(cat, "cat_vehicle", kCatOrder);

    auto* controller = bus->AddComponent<BusController>();
    controller->spineCatVehicleController = driver;
    for (int k = 0; k < 3; ++k) controller->shapeSlotControllers.push_back(BuildSlot(body, k));
    return controller;
}

void BuildCarts() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* carts = rt.CreateObject("Carts");
    for (std::size_t i = 0; i < kCartXs.size(); ++i) {
        engine::SceneObject* cart = AddObject("Cart" + std::to_string(i), carts, {kCartXs[i], kCartY, 0.0f});
        cart->transform.SetLocalScale(kCartScale);
        AddSprite(cart, "cart", kCartOrder);
        engine::SceneObject* box = AddObject("box", cart, {0.0f, 1.3f, 0.0f});
        AddSprite(box, "cart-box", kCartOrder + 1);
        engine::SceneObject* sign = AddObject("Sign", box, {0.0f, -0.15f, 0.0f});
        sign->transform.SetLocalScale(0.32f);
        AddSprite(sign, "shape-circle", kCartOrder + 2)->color = kSignColors[i].WithAlpha(0.0f);
        auto* c = cart->AddComponent<CartController>();
        c->CircleSprite = engine::TryFindSprite("shape-circle");
        c->SquareSprite = engine::TryFindSprite("shape-square");
        c->TriangleSprite = engine::TryFindSprite("shape-triangle");
    }
    carts->AddComponent<CartsController>();
}

// Clouds drift right across the sky and start over; each track is a looping timeline.
std::vector<engine::Timeline*> BuildClouds() {
    engine::Runtime& rt = engine::Runtime::Current();
    struct CloudSpec {
        float y, scale, seconds;
    };
    // Each cloud covers the same 32 units, so its time sets the speed: 32 / 70 is about 0.46 units
    // a second for the first, 32 / 120 about 0.27 for the last. The larger clouds move faster and
    // so seem nearer.
    static constexpr std::array<CloudSpec, 3> kClouds{
        {{4.6f, 1.3f, 70.0f}, {3.6f, 0.9f, 95.0f}, {5.2f, 0.7f, 120.0f}}};
    std::vector<engine::Timeline*> timelines;
    for (std::size_t i = 0; i < kClouds.size(); ++i) {
        engine::SceneObject* track = rt.CreateObject("CloudTrack" + std::to_string(i));
        engine::SceneObject* cloud = AddObject("Cloud", track, {0.0f, kClouds[i].y, 0.0f});
        cloud->transform.SetLocalScale(kClouds[i].scale);
        AddSprite(cloud, "cloud", shared::frame::kCloudOrder)->color = {1.0f, 1.0f, 1.0f, 0.9f};
        auto asset = std::make_shared<engine::TimelineAsset>();
        // The track finds its target by name under the track object, so the name here must match
        // the child made above. Only x is animated; the height stays as placed.
        asset->AddPropertyTrack("Drift",
                                {{"Cloud", "position.x",
                                  engine::KeyCurve::Linear({{0.0f, -16.0f}, {kClouds[i].seconds, 16.0f}})}});
        timelines.push_back(shared::frame::AddTimeline(track, asset, engine::TimelineWrap::Loop, true));
    }
    return timelines;
}

}  // namespace

void BuildScene() {
    shared::frame::MakeMainCamera(6.0f, {0.55f, 0.8f, 0.97f, 1.0f});

    shared::frame::AddBackdrop(nullptr, "bg-road");
    std::vector<engine::Timeline*> clouds = BuildClouds();
    BuildCarts();

    BusController* bus = BuildBus();
    // For pictures only: the hint takes the first one under this holder, so the plates hang under
    // a separate object at the same place.
    engine::SceneObject* items = AddObject("ItemsToSort", nullptr, kItemsPlace);
    // Soft plates mark where the pictures pop up.
    engine::SceneObject* plates = AddObject("ItemPlates", nullptr, kItemsPlace);
    // The offsets come out as -5, 0 and 5, which around kItemsPlace gives a world x of -3, 2 and
    // 7. Subtracting one spacing centres a row of three only; four would run from -5 to 10.
    for (int i = 0; i < GameManager::kItemsPerRound; ++i)
        shared::frame::AddItemPlate("Plate" + std::to_string(i), plates,
                                    {GameManager::kItemSpacing * float(i) - GameManager::kItemSpacing, 0.0f},
                                    1.05f, 0.8f);

    shared::frame::AddBrightStars();

    auto* manager = shared::frame::AddGameManager<GameManager>();
    manager->busController = bus;
    manager->itemsToSortTransform = items;
    manager->sortItemPrefab = SortItemTemplate(std::make_shared<const SortItemSpritesData>(ItemPictures()));
    manager->wrongHolderPrefab = shared::wrong_holder::WrongHolderComponent::PlainTemplate();
    manager->cloudTimelines = clouds;
}

}  // namespace minigames::mg05
