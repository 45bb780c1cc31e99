#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/app/minigame_type.h"

namespace engine {
class BoxCollider2D;
class Camera;
class Collider2D;
class SkeletonData;
struct Sprite;
}  // namespace engine
class SmokeParticlesController;
namespace minigames::shared {
class BubbleController;
enum class BubbleType : std::int32_t;
}  // namespace minigames::shared
namespace minigames::shared::particles {
class VfxBrightStars;
}
namespace minigames::shared::cloud {
class CloudComponent;
}
namespace minigames::shared::touch_manager {
class MultiTouchManagerComponent;
}

// Building blocks of the minigame scene builders. Each makes the objects the scenes share, with the
// names, sorting orders and settings they all use, so that a builder only says what is its own.
namespace minigames::shared::frame {

// Registers the minigame's scene ("Minigame01" ...): `build` makes the scene's own objects, then
// the winning screen is added last, as every minigame scene has it.
void RegisterMinigameScene(engine::Runtime& runtime, MinigameType type, std::function<void()> build);

// Sorting orders every minigame scene shares.
inline constexpr int kBackdropOrder = -100;
inline constexpr int kCloudOrder = -90;
inline constexpr int kItemPlateOrder = -10;
inline constexpr int kSmokeOrder = 1100;
inline constexpr int kStarsOrder = 1200;
inline constexpr int kHintHandOrder = 1500;

// The tag of the items the multi-touch manager binds fingers to.
inline constexpr const char* kDraggableTag = "draggable";

// "name" under `parent` (a root object when null) at the local position `at`.
engine::SceneObject* AddObject(const std::string& name, engine::SceneObject* parent = nullptr,
                               engine::Vec3 at = {});

// A drawn object: "name" under `parent` at `at` with a sprite renderer of the atlas picture
// `sprite` at `order`; returns the renderer (its object is `&renderer->Object()`).
engine::SpriteRenderer* AddSpriteObject(const std::string& name, engine::SceneObject* parent,
                                        const std::string& sprite, int order, engine::Vec3 at = {});

// The box `obj` is hit or dropped on: `size` world units centred at `offset` from the object.
engine::BoxCollider2D* AddBox(engine::SceneObject* obj, engine::Vec2 size, engine::Vec2 offset = {});

// The skeleton of the asset `file` drawn on `obj` at `order`.
engine::SkeletonAnimation* AddSkeleton(engine::SceneObject* obj, const std::string& file, int order);

// The skeleton asset `file` read afresh ("skeletons/<file>.json"), for a scene that looks into its
// skins (the items that show what a character then wears); null, with the fault logged, when it fails.
std::shared_ptr<const engine::SkeletonData> LoadSkeletonData(const std::string& file);

// An animated character: the skeleton of `file` on `obj` at `order` and the controller that plays
// it (its `skeletonAnimation` set to the skeleton).
template <typename Controller>
Controller* AddCharacter(engine::SceneObject* obj, const std::string& file, int order) {
    engine::SkeletonAnimation* spine = AddSkeleton(obj, file, order);
    auto* controller = obj->AddComponent<Controller>();
    controller->skeletonAnimation = spine;
    return controller;
}

// The atlas pictures of these names, in their order (null where the atlas lacks one).
std::vector<const engine::Sprite*> FindSprites(std::span<const char* const> names);

// A sprite renderer on `obj` with the atlas picture of that name (none when the atlas lacks it).
engine::SpriteRenderer* AddSprite(engine::SceneObject* obj, const std::string& sprite, int order);
engine::SpriteRenderer* AddSprite(engine::SceneObject* obj, const engine::Sprite* sprite, int order);

// A plain tinted rectangle of `size` world units (the 1 x 1 "dim-square" picture, scaled).
engine::SceneObject* AddSquare(engine::SceneObject* parent, const std::string& name, engine::Vec3 at,
                               engine::Vec2 size, engine::Color color, int order);

// How a backdrop keeps covering the view (see BackdropFitter).
struct BackdropFit {
    bool neverBelowOwnSize = false;
    bool followCameraY = true;
};

// "Backdrop" at z 5 behind everything, under `parent` (a root object when null); with a fit it
// follows the camera and scales until no edge shows.
engine::SceneObject* AddBackdrop(engine::SceneObject* parent, const std::string& sprite,
                                 std::optional<BackdropFit> fit = BackdropFit{});

// "Scenery" with its "Backdrop" (see AddBackdrop); the scene's own scenery goes under it too.
engine::SceneObject* AddScenery(const std::string& backdrop, std::optional<BackdropFit> fit = BackdropFit{});

// How the clouds of a sky look and drift.
struct CloudLook {
    float alpha = 1.0f;
    engine::Vec2 minMaxSpeed;
};

// "Cloud<index>" at height `y`, drifting sideways across the camera's view and wrapping round.
cloud::CloudComponent* AddCloud(engine::SceneObject* parent, int index, engine::Camera* camera, float y,
                                float scale, const CloudLook& look);

// A row of clouds, "Cloud0" up: the i-th at height y + i * yStep and of scale scale + i * scaleStep.
struct CloudRow {
    int count = 0;
    float y = 0.0f;
    float yStep = 0.0f;
    float scale = 1.0f;
    float scaleStep = 0.0f;
    CloudLook look;
};
void AddCloudRow(engine::SceneObject* parent, engine::Camera* camera, const CloudRow& row);

// A timeline on `obj` playing `asset` with the wrap mode `wrap`; with `playOnAwake` it plays each
// time the object is activated, else when told.
engine::Timeline* AddTimeline(engine::SceneObject* obj, std::shared_ptr<const engine::TimelineAsset> asset,
                              engine::TimelineWrap wrap, bool playOnAwake = false);

// The soft plate that marks where an item pops up: "name" under `parent` at `at` just behind the
// items (z 1), of scale `scale`, white at `alpha`, drawn below the items.
engine::SceneObject* AddItemPlate(const std::string& name, engine::SceneObject* parent, engine::Vec2 at,
                                  float scale, float alpha);

// A thought bubble's parts on `obj` (its show and hide states, then the controller): the bubble's
// picture `bubble` (blue or violet as `type` says) and the wanted item's `item`, one of `itemSprites`.
BubbleController* AddBubbleController(engine::SceneObject* obj, engine::SpriteRenderer* bubble,
                                      engine::SpriteRenderer* item,
                                      std::vector<const engine::Sprite*> itemSprites, BubbleType type);

// A sort item on `obj`: the item component and then its touch, each knowing the other, the touch
// switching `collider` with it.
template <typename Item, typename Touch>
Item* AddSortItem(engine::SceneObject* obj, engine::Collider2D* collider) {
    auto* item = obj->AddComponent<Item>();
    auto* touch = obj->AddComponent<Touch>();
    item->sortItemTouchComponent = touch;
    touch->sortItemComponent = item;
    touch->colliderComponent = collider;
    return item;
}

// The idle hint's pointing hand: "HintHand" under `parent` (the manager's object), tilted, drawn
// above everything of the scene but the winning screen, hidden until a hint shows it.
engine::SceneObject* AddHintHand(engine::SceneObject* parent);

// The scene's "VfxBrightStars": the bursts of stars where an item lands right.
particles::VfxBrightStars* AddBrightStars();

// "SmokeHolder" at `at` with the puff emitter on its child "Smoke" (the holder is what moves).
SmokeParticlesController* AddSmokeHolder(engine::Vec3 at = {});

// "MultiTouchManager" binding fingers to the items tagged `kDraggableTag`, through `camera`.
touch_manager::MultiTouchManagerComponent* AddMultiTouchManager(engine::Camera* camera);

// "GameManager" with the hint hand as its first child, then the manager component; the manager's
// `hintHand` is set to the hand.
template <typename Manager>
Manager* AddGameManager() {
    engine::SceneObject* obj = engine::Runtime::Current().CreateObject("GameManager");
    engine::SceneObject* hand = AddHintHand(obj);
    auto* manager = obj->AddComponent<Manager>();
    manager->hintHand = hand;
    return manager;
}

// The end of a multi-touch minigame's scene: "MultiTouchManager" (see AddMultiTouchManager), the
// stars (AddBrightStars), then "GameManager" (AddGameManager) with its `multiTouchManagerComponent`.
template <typename Manager>
Manager* AddTouchGameManager(engine::Camera* camera) {
    touch_manager::MultiTouchManagerComponent* touch = AddMultiTouchManager(camera);
    AddBrightStars();
    auto* manager = AddGameManager<Manager>();
    manager->multiTouchManagerComponent = touch;
    return manager;
}

}  // namespace minigames::shared::frame
