/*
 * Builds the cooking shop in code and hands its parts to the GameManager. BuildScene first makes
 * the camera, the wall and the masked window, then loads the ingredient pictures once and shares
 * them between the shelf item template and the bunny's bubble, so that an id means the same
 * picture in both. Each Build helper returns the component that the manager needs, and the manager
 * is created last, when all of them exist. The draw orders and the window measurements at the top
 * are shared by the helpers and depend on one another.
 */
#include "game/minigames/mg06/scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg06/basket_controller.h"
#include "game/minigames/mg06/bunny_controller.h"
#include "game/minigames/mg06/game_manager.h"
#include "game/minigames/mg06/garage_door_controller.h"
#include "game/minigames/mg06/shelf_controller.h"
#include "game/minigames/mg06/shelf_item_controller.h"
#include "game/minigames/mg06/shelf_item_touch_controller.h"
#include "game/minigames/mg06/tansy_cat_spine_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg06 {

namespace {

// Draw orders from back to front. The glow lies just behind its ingredient, the door covers belts
// and ingredients, and the frame covers the door's edges. The light bands take the interior's
// order plus 1 and the bubble's picture takes the bubble's plus 1, so those two steps must stay
// free.
constexpr int kInteriorOrder = -60;
constexpr int kBeltOrder = 5;
constexpr int kGlowOrder = 9;
constexpr int kItemOrder = 10;
constexpr int kCharacterOrder = 12;
constexpr int kDoorOrder = 15;
constexpr int kFrameOrder = 16;
constexpr int kBubbleOrder = 17;
constexpr int kBasketOrder = 20;  // between the flying ingredient (19) and the held one (21)

// The window in the wall where the shelves run (the mask their ingredients are drawn in). It ends
// right of the home button at 16:10, the narrowest screen that is not widened, so that no
// ingredient of the top shelf ever passes or stops under the button (nor at 4:3).
constexpr engine::Vec3 kWindowCenter{0.0f, 2.0f, 0.0f};
// Reaches from -8 to 8 across and from -2.3 to 6.3 in height. Ingredients 2.5 units high fit: the
// top lane ends at 6.0 and the bottom one at -2.1.
constexpr engine::Vec2 kWindowSize{16.0f, 8.6f};
constexpr float kFrameThickness = 0.45f;
// Ingredient lanes, top to bottom; the loop of each shelf runs 12.5 units either side.
constexpr std::array<float, 3> kLaneY{4.75f, 1.95f, -0.85f};
// The window's half width is 8, so both ends of the loop lie 4.5 units outside it, and an
// ingredient of half width 1.25 is fully hidden there.
constexpr float kLoopHalf = 12.5f;
// Half the height of a 2.5 unit ingredient, so its lower edge meets the middle of the belt. A
// change of kItemScale needs a matching change here.
constexpr float kBeltDrop = 1.25f;
constexpr float kItemScale = 1.25f;  // as large as the lanes allow: 2.5 units, standing on the belt

constexpr engine::Vec3 kBunnyPlace{-8.3f, -6.75f, 0.0f};
constexpr engine::Vec3 kBubblePlace{-4.6f, -3.95f, 0.0f};
constexpr engine::Vec3 kBasketPlace{0.6f, -5.2f, 0.0f};
constexpr engine::Vec3 kCatPlace{8.4f, -6.75f, 0.0f};
// Applied downwards to the Picture object and upwards to the Art object, so the two cancel at rest
// and only the scaling origin moves.
constexpr float kBasketArtRaise = 0.6f;

// The 24 ingredients, by id.
constexpr std::array<const char*, ShelfItemController::kPictureCount> kIngredients{
    "red-apple",     "banana",    "carrot", "tomato", "egg",         "cheese-wedge",
    "glass-of-milk", "bread",     "onion",  "potato", "ear-of-corn", "broccoli",
    "strawberry",    "pear",      "lemon",  "grapes", "cucumber",    "bell-pepper",
    "mushroom",      "honey-pot", "fish",   "garlic", "eggplant",    "cherries"};

using shared::frame::AddBox;
using shared::frame::AddCharacter;
using shared::frame::AddObject;
using shared::frame::AddSprite;
using shared::frame::AddSquare;
using shared::frame::kStarsOrder;

// Returns a function that builds one new ingredient per call. The shared pointer is captured by
// value, which keeps the picture list alive for as long as the template exists, even after
// BuildScene has returned.
engine::Prefab ShelfItemTemplate(std::shared_ptr<const std::vector<const engine::Sprite*>> pictures) {
    return [pictures] {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* obj = rt.CreateObject("ShelfItem");
        obj->transform.SetLocalScale(kItemScale);
        auto* picture = obj->AddComponent<engine::SpriteRenderer>();
        picture->sortingOrder = kItemOrder;
        picture->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
        // In the item's own units: at scale 1.25 the box covers 2.25 units, a little less than the
        // 2.5 unit picture.
        AddBox(obj, {1.8f, 1.8f});
        auto* animator = obj->AddComponent<engine::Animator>();
        animator->SetController(ShelfItemController::WrongItemController());
        // Starts disabled so that the animation doesn't act on an ingredient that has only just
        // been placed.
        animator->SetEnabled(false);

        engine::SceneObject* glow = rt.CreateObject("HintGlow", obj);
        glow->transform.SetLocalScale(1.35f);
        auto* glowSprite = AddSprite(glow, "fx-glow", kGlowOrder);
        glowSprite->color = {1.0f, 0.93f, 0.45f, 0.95f};
        // The glow needs the mask setting as well, since each renderer is clipped on its own;
        // without it the glow would show outside the window.
        glowSprite->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
        glow->SetActive(false);
        // The item's own hint hand, smaller, at its lower right and seen only inside the window.
        engine::SceneObject* hand = shared::frame::AddHintHand(obj);
        hand->transform.SetLocalPosition({0.75f, -0.55f, 0.0f});
        hand->transform.SetLocalScale(0.75f);
        hand->GetComponent<engine::SpriteRenderer>()->maskInteraction =
            engine::MaskInteraction::VisibleInsideMask;

        auto* item = obj->AddComponent<ShelfItemController>();
        item->shelfItemSprites = *pictures;
        item->spriteRenderer = picture;
        item->animator = animator;
        item->hintHand = hand;
        item->hintGlow = glow;
        // Sits on the same object as the ShelfItemController, which is where
        // GameManager::EnableShelfItemsTouch looks for it.
        obj->AddComponent<ShelfItemTouchController>()->shelfItemController = item;
        return obj;
    };
}

// Wall, window, the interior behind it, the belts and the frame. Returns the window's mask.
engine::SpriteMask* BuildShop() {
    engine::SceneObject* scenery = shared::frame::AddScenery("bg-kitchen");

    engine::SceneObject* window = AddObject("ShelvesWindow", scenery, kWindowCenter);
    // This one mask clips the ingredients, their hints and the door, and its bounds also answer
    // GameManager::InsideShelvesWindow.
    auto* mask = window->AddComponent<engine::SpriteMask>();
    mask->size = kWindowSize;
    // A light, warm shop interior with a near-white band behind each belt, so that every
    // ingredient reads at a glance.
    AddSquare(window, "Interior", {0.0f, 0.0f, 1.0f}, kWindowSize, {0.99f, 0.9f, 0.76f, 1.0f},
              kInteriorOrder);
    for (std::size_t i = 0; i < kLaneY.size(); ++i) {
        // Children of the window are placed relative to its centre at y 2. The top lane at 4.75
        // becomes 2.75, with its band at 2.55 and its belt at 1.5.
        const float y = kLaneY[i] - kWindowCenter.y;
        AddSquare(window, "Band" + std::to_string(i), {0.0f, y - 0.2f, 1.0f}, {kWindowSize.x, 2.1f},
                  {1.0f, 0.99f, 0.96f, 1.0f}, kInteriorOrder + 1);
        engine::SceneObject* belt =
            AddObject("Belt" + std::to_string(i), window, {0.0f, y - kBeltDrop, 0.0f});
        belt->transform.SetLocalScale({kWindowSize.x / 26.0f, 0.7f, 1.0f});
        AddSprite(belt, "conveyor-shelf", kBeltOrder);
    }
    const engine::Color wood{0.62f, 0.4f, 0.26f, 1.0f};
    // The bars' centre lines lie half a thickness outside the window, at 8.225 and 4.525, so their
    // inner edges meet the window's edge exactly. The added t makes the bars 16.9 and 9.5 long,
    // which fills the corners.
    const float hw = kWindowSize.x / 2 + kFrameThickness / 2;
    const float hh = kWindowSize.y / 2 + kFrameThickness / 2;
    const float t = kFrameThickness;
    AddSquare(window, "FrameTop", {0.0f, hh, 0.0f}, {2 * hw + t, t}, wood, kFrameOrder);
    AddSquare(window, "FrameBottom", {0.0f, -hh, 0.0f}, {2 * hw + t, t}, wood, kFrameOrder);
    AddSquare(window, "FrameLeft", {-hw, 0.0f, 0.0f}, {t, 2 * hh + t}, wood, kFrameOrder);
    AddSquare(window, "FrameRight", {hw, 0.0f, 0.0f}, {t, 2 * hh + t}, wood, kFrameOrder);
    return mask;
}

// The outer object stays at the window's centre and only the inner one moves. Its closed local y
// is therefore 0, and the open height of 10.32 is counted from the centre.
GarageDoorController* BuildDoor() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* garage = AddObject("GarageDoor", nullptr, kWindowCenter);
    engine::SceneObject* door = rt.CreateObject("Door", garage);
    // The window's size is enlarged by 0.4 before the scale is worked out, and the mask cuts off
    // what reaches past the window. The same mask makes the door vanish as it slides above the
    // opening.
    door->transform.SetLocalScale({(kWindowSize.x + 0.4f) / 12.0f, (kWindowSize.y + 0.4f) / 10.0f, 1.0f});
    AddSprite(door, "garage-door", kDoorOrder)->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    auto* c = garage->AddComponent<GarageDoorController>();
    c->root = door;
    return c;
}

// The order of the children matters: GameManager deals ids in this order and treats index 1 as the
// mirrored shelf. Only the shelves are made here; each gets the template for its ingredients.
engine::SceneObject* BuildShelves(const engine::Prefab& itemTemplate) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* shelves = rt.CreateObject("Shelves");
    for (std::size_t i = 0; i < kLaneY.size(); ++i) {
        // The second shelf is mirrored: it runs right to left (the bubble mirrors its pictures).
        const bool mirrored = i == 1;
        // Each shelf's origin is the start of its loop. A plain shelf starts at -12.5 and local x
        // 25 lies at 12.5; the mirrored one starts at 12.5 and, with x scale -1, local x 25 lies
        // at -12.5.
        engine::SceneObject* shelf = AddObject("Shelf" + std::to_string(i), shelves,
                                               {mirrored ? kLoopHalf : -kLoopHalf, kLaneY[i], 0.0f});
        shelf->transform.SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
        auto* c = shelf->AddComponent<ShelfController>();
        c->shelfItemPrefab = itemTemplate;
        c->distance = 2 * kLoopHalf;
    }
    return shelves;
}

// The pictures must be in id order, because the manager passes the goal's id to the bubble as the
// item to show. The bubble is an object of its own and not a child of the bunny, so neither moves
// the other.
BunnyController* BuildBunny(const std::vector<const engine::Sprite*>& pictures) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* root = AddObject("Bunny", nullptr, kBunnyPlace);
    auto* spineController = AddCharacter<shared::spine_controllers::SpineBunnyController>(
        rt.CreateObject("BunnySpine", root), "bunny", kCharacterOrder);

    engine::SceneObject* bubbleObj = AddObject("Bubble", nullptr, kBubblePlace);
    engine::SceneObject* back = rt.CreateObject("Background", bubbleObj);
    auto* backSprite = AddSprite(back, "ui-bubble-violet", kBubbleOrder);
    engine::SceneObject* itemObj = AddObject("Item", bubbleObj, {0.26f, 0.25f, 0.0f});
    itemObj->transform.SetLocalScale(0.8f);
    auto* itemSprite = AddSprite(itemObj, "", kBubbleOrder + 1);
    shared::BubbleController* bubble = shared::frame::AddBubbleController(
        bubbleObj, backSprite, itemSprite, pictures, shared::BubbleType::Violet);

    auto* c = root->AddComponent<BunnyController>();
    c->spineBunnyController = spineController;
    c->bubbleController = bubble;
    return c;
}

// Three nested objects share the work: the outer one carries the size, the box and the sparkles,
// Picture takes the squash and the landed ingredient, and Art holds the sprite.
BasketController* BuildBasket() {
    engine::SceneObject* obj = AddObject("Basket", nullptr, kBasketPlace);
    // The picture's origin sits low in the basket: it squashes from there, and what lands 1.6
    // above it drops in behind the front.
    engine::SceneObject* picture = AddObject("Picture", obj, {0.0f, -kBasketArtRaise, 0.0f});
    // When Picture is stretched by 1.1 in height, this offset grows from 0.6 to 0.66, so the art
    // rises by only 0.06 while the origin stays put.
    engine::SceneObject* art = AddObject("Art", picture, {0.0f, kBasketArtRaise, 0.0f});
    AddSprite(art, "basket", kBasketOrder);
    // The size belongs on the outer object. GameManager squashes Picture only while its local x
    // scale is at most 1 and afterwards returns it to 1, so a scale of 1.7 there would block the
    // squash and shrink the basket on landing.
    obj->transform.SetLocalScale(1.7f);
    // On the outer object the box isn't affected by the squash. At scale 1.7 it covers 3.74 by 3.4
    // units.
    auto* box = AddBox(obj, {2.2f, 2.0f}, {0.0f, 0.1f});

    engine::SceneObject* sparkles = AddObject("Sparkles", obj, {0.0f, 0.6f, 0.0f});
    auto* ps = sparkles->AddComponent<engine::ParticleEmitter>();
    // With no play on awake, no looping and a rate of zero, the emitter stays silent until
    // BasketBurstParticles asks for a burst.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 0.0f;
    ps->startLifetime = {0.7f, 1.0f};
    ps->startSpeed = {2.0f, 3.5f};
    ps->startSize = {0.6f, 0.9f};
    ps->startRotation = {0.0f, 360.0f};
    ps->angularVelocity = {-120.0f, 120.0f};
    ps->directionDegrees = 90.0f;
    ps->spreadDegrees = 100.0f;
    ps->startColor = {engine::Color{1.0f, 0.85f, 0.3f, 1.0f}, engine::Color{1.0f, 1.0f, 0.8f, 1.0f}};
    // Sparkles stay opaque for the first 60 percent of their life and then fade out: one that
    // lives 1 s starts fading at 0.6 s.
    ps->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    // A sparkle of size 0.9 appears at 0.36, reaches 0.9 after a quarter of its life and shrinks
    // to 0.54.
    ps->sizeOverLifetime = engine::KeyCurve::Linear({{0.0f, 0.4f}, {0.25f, 1.0f}, {1.0f, 0.6f}});
    ps->gravity = {0.0f, -2.0f};
    ps->sprite = engine::TryFindSprite("fx-sparkle");
    ps->sortingOrder = kStarsOrder;

    auto* c = obj->AddComponent<BasketController>();
    c->burstParticleSystem = ps;
    c->spriteGameObject = picture;
    c->boxCollider2D = box;
    return c;
}

// Pure decoration: no pointer to the cat is kept, and the manager isn't given one.
void BuildCat() {
    engine::SceneObject* cat = AddObject("DecorativeCat", nullptr, kCatPlace);
    cat->transform.SetLocalScale({-1.0f, 1.0f, 1.0f});  // turned towards the shelves
    AddCharacter<TansyCatSpineController>(cat, "decorative_cat", kCharacterOrder);
}

// Takes the shared bright star emitter and then replaces its size, speed and sprite, so these
// lines must follow AddStarsEmitter. GameManager::BurstFingerParticles sets the burst itself
// before each play.
engine::ParticleEmitter* AddFingerStars(engine::SceneObject* obj) {
    auto* ps = shared::particles::VfxBrightStars::AddStarsEmitter(obj, kStarsOrder);
    ps->startSize = {0.2f, 0.5f};
    ps->startSpeed = {2.0f, 5.0f};
    ps->sprite = engine::TryFindSprite("fx-sparkle");
    return ps;
}

}  // namespace

void BuildScene() {
    engine::Runtime& rt = engine::Runtime::Current();

    shared::frame::MakeMainCamera(7.0f, {0.98f, 0.9f, 0.78f, 1.0f});

    engine::SpriteMask* window = BuildShop();
    // The position in this list is the ingredient's id, so reordering kIngredients changes which
    // picture an id shows.
    auto pictures =
        std::make_shared<const std::vector<const engine::Sprite*>>(shared::frame::FindSprites(kIngredients));
    engine::SceneObject* shelves = BuildShelves(ShelfItemTemplate(pictures));
    GarageDoorController* door = BuildDoor();
    BunnyController* bunny = BuildBunny(*pictures);
    BasketController* basket = BuildBasket();
    BuildCat();

    shared::frame::AddSmokeHolder(kBasketPlace + engine::Vec3{0.0f, 1.4f, 0.0f});
    shared::frame::AddBrightStars();

    engine::SceneObject* managerObj = rt.CreateObject("GameManager");
    // Has to be the manager's first child, because BurstFingerParticles moves child 0 to the
    // finger.
    engine::SceneObject* fingerStars = rt.CreateObject("FingerStars", managerObj);
    auto* manager = managerObj->AddComponent<GameManager>();
    // GameManager::Start reads these fields to fill the shelves and open the door, so they must be
    // set before it runs.
    manager->bunnyController = bunny;
    manager->garageDoorController = door;
    manager->basketController = basket;
    manager->itemSpawnerShelves = shelves;
    manager->fingerStarsParticles = AddFingerStars(fingerStars);
    manager->shelvesWindow = window;
}

}  // namespace minigames::mg06
