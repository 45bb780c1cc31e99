/*
 * Assembles the objects and components that minigame scenes are built from, and registers a scene
 * so that its winning screen follows the builder's own objects. Small steps such as AddObject and
 * AddSprite are combined into larger pieces like clouds, plates and backdrops. Objects are created
 * in the current Runtime and placed relative to their parent. Settings are written after
 * AddComponent returns, so a component cannot read them while it is being added. The returned
 * pointers let the builder go on adjusting or linking the parts.
 */
#include "game/shared/frame/scene_kit.h"

#include "engine/physics2d/box_collider2d.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_data.h"
#include "game/screens/winning_screen_scene.h"
#include "game/shared/feedback/bubble_controller.h"
#include "game/shared/feedback/cloud_component.h"
#include "game/shared/feedback/smoke_particles_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/backdrop_fitter.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace minigames::shared::frame {

void RegisterMinigameScene(engine::Runtime& runtime, MinigameType type, std::function<void()> build) {
    // `build` is stored with the scene and not run here, so whatever it captures must still be
    // valid when the scene is made.
    runtime.RegisterScene(SceneNameOf(type), [build = std::move(build)](engine::Scene&) {
        build();
        BuildWinningScreen();
    });
}

engine::SceneObject* AddObject(const std::string& name, engine::SceneObject* parent, engine::Vec3 at) {
    engine::SceneObject* obj = engine::Runtime::Current().CreateObject(name, parent);
    // The position is local: under an unturned, unscaled parent at x 3, an `at.x` of 1 puts the
    // object at world x 4.
    obj->transform.SetLocalPosition(at);
    return obj;
}

engine::SpriteRenderer* AddSpriteObject(const std::string& name, engine::SceneObject* parent,
                                        const std::string& sprite, int order, engine::Vec3 at) {
    return AddSprite(AddObject(name, parent, at), sprite, order);
}

engine::BoxCollider2D* AddBox(engine::SceneObject* obj, engine::Vec2 size, engine::Vec2 offset) {
    auto* box = obj->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    return box;
}

engine::SkeletonAnimation* AddSkeleton(engine::SceneObject* obj, const std::string& file, int order) {
    auto* spine = obj->AddComponent<engine::SkeletonAnimation>();
    spine->SetSkeletonFile(file);
    spine->sortingOrder = order;
    return spine;
}

std::vector<const engine::Sprite*> FindSprites(std::span<const char* const> names) {
    std::vector<const engine::Sprite*> sprites;
    // A missing picture keeps its place as null, so the indexes match `names`: if the second of
    // three is missing, the third is still at index 2. Dropping the nulls would shift the later
    // ones.
    for (const char* name : names) sprites.push_back(engine::TryFindSprite(name));
    return sprites;
}

std::shared_ptr<const engine::SkeletonData> LoadSkeletonData(const std::string& file) {
    // For the name "cat" this gives "skeletons/cat.json" under the asset path; callers pass the
    // name without folder or extension.
    return engine::SkeletonData::Load(
        engine::JoinPath(engine::JoinPath(engine::Platform::Get().assetPath, "skeletons"), file + ".json"));
}

engine::SpriteRenderer* AddSprite(engine::SceneObject* obj, const std::string& sprite, int order) {
    return AddSprite(obj, engine::TryFindSprite(sprite), order);
}

// The renderer is added even when `sprite` is null, which is why callers such as AddSquare and
// AddCloud can set a colour on the result without testing it.
engine::SpriteRenderer* AddSprite(engine::SceneObject* obj, const engine::Sprite* sprite, int order) {
    auto* r = obj->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}

engine::SceneObject* AddSquare(engine::SceneObject* parent, const std::string& name, engine::Vec3 at,
                               engine::Vec2 size, engine::Color color, int order) {
    engine::SceneObject* o = engine::Runtime::Current().CreateObject(name, parent);
    o->transform.SetLocalPosition(at);
    // The picture is one unit wide and high, so the scale equals the size: {4, 2} gives a
    // rectangle 4 by 2. Anything put under this object is stretched by the same factors.
    o->transform.SetLocalScale({size.x, size.y, 1.0f});
    AddSprite(o, "dim-square", order)->color = color;
    return o;
}

engine::SceneObject* AddBackdrop(engine::SceneObject* parent, const std::string& sprite,
                                 std::optional<BackdropFit> fit) {
    engine::SceneObject* bg = engine::Runtime::Current().CreateObject("Backdrop", parent);
    bg->transform.SetLocalPosition({0.0f, 0.0f, 5.0f});
    AddSprite(bg, sprite, kBackdropOrder);
    // Passing std::nullopt leaves out the fitter, and the backdrop then keeps this position and
    // its own size. Leaving the argument out is different: the header's default is a BackdropFit,
    // so the fitter is added.
    if (fit) {
        auto* fitter = bg->AddComponent<BackdropFitter>();
        fitter->neverBelowOwnSize = fit->neverBelowOwnSize;
        fitter->followCameraY = fit->followCameraY;
    }
    return bg;
}

engine::SceneObject* AddScenery(const std::string& backdrop, std::optional<BackdropFit> fit) {
    engine::SceneObject* scenery = engine::Runtime::Current().CreateObject("Scenery");
    AddBackdrop(scenery, backdrop, fit);
    return scenery;
}

cloud::CloudComponent* AddCloud(engine::SceneObject* parent, int index, engine::Camera* camera, float y,
                                float scale, const CloudLook& look) {
    engine::SceneObject* obj =
        engine::Runtime::Current().CreateObject("Cloud" + std::to_string(index), parent);
    obj->transform.SetLocalPosition({0.0f, y, 0.0f});
    obj->transform.SetLocalScale(scale);
    // White leaves the picture's own colours as they are, so `look.alpha` just makes the cloud
    // fainter.
    AddSprite(obj, "cloud", kCloudOrder)->color = {1.0f, 1.0f, 1.0f, look.alpha};
    auto* drift = obj->AddComponent<cloud::CloudComponent>();
    drift->mainCamera = camera;
    drift->minMaxSpeed = look.minMaxSpeed;
    return drift;
}

void AddCloudRow(engine::SceneObject* parent, engine::Camera* camera, const CloudRow& row) {
    // With y 3, yStep -0.5, scale 1 and scaleStep 0.2, three clouds stand at heights 3, 2.5 and 2
    // with scales 1, 1.2 and 1.4. A count of zero or less adds none.
    for (int i = 0; i < row.count; ++i)
        AddCloud(parent, i, camera, row.y + row.yStep * static_cast<float>(i),
                 row.scale + row.scaleStep * static_cast<float>(i), row.look);
}

engine::Timeline* AddTimeline(engine::SceneObject* obj, std::shared_ptr<const engine::TimelineAsset> asset,
                              engine::TimelineWrap wrap, bool playOnAwake) {
    auto* timeline = obj->AddComponent<engine::Timeline>();
    // The asset is shared and const, so several timelines can play the same one while each keeps
    // its own wrap mode and start setting.
    timeline->SetAsset(std::move(asset));
    timeline->wrapMode = wrap;
    timeline->playOnAwake = playOnAwake;
    return timeline;
}

engine::SceneObject* AddItemPlate(const std::string& name, engine::SceneObject* parent, engine::Vec2 at,
                                  float scale, float alpha) {
    engine::SceneObject* plate = AddObject(name, parent, {at.x, at.y, 1.0f});
    plate->transform.SetLocalScale(scale);
    AddSprite(plate, "shape-slot-plate", kItemPlateOrder)->color = {1.0f, 1.0f, 1.0f, alpha};
    return plate;
}

BubbleController* AddBubbleController(engine::SceneObject* obj, engine::SpriteRenderer* bubble,
                                      engine::SpriteRenderer* item,
                                      std::vector<const engine::Sprite*> itemSprites, BubbleType type) {
    // The animator gets its states before the controller that drives it is added. The two
    // renderers may sit on other objects than `obj`; the controller holds plain pointers to them,
    // so they must last as long as it uses them.
    auto* animator = obj->AddComponent<engine::Animator>();
    animator->SetController(BubbleController::ShowHideController());
    auto* controller = obj->AddComponent<BubbleController>();
    controller->itemSpriteRenderer = item;
    controller->itemSprites = std::move(itemSprites);
    controller->bubbleSpriteRenderer = bubble;
    controller->bubbleSprites = {engine::TryFindSprite("ui-bubble-blue"),
                                 engine::TryFindSprite("ui-bubble-violet")};
    controller->bubbleType = type;
    controller->animator = animator;
    return controller;
}

// AddGameManager calls this on a newly created object, which makes the hand its first child.
// MinigameManager relies on that when `handIsFirstChild` is set, so nothing should be put under
// the manager before the hand.
engine::SceneObject* AddHintHand(engine::SceneObject* parent) {
    engine::SceneObject* hand = engine::Runtime::Current().CreateObject("HintHand", parent);
    hand->transform.SetLocalRotation(30.0f);
    AddSprite(hand, "backhand-index-pointing-up", kHintHandOrder);
    hand->SetActive(false);
    return hand;
}

particles::VfxBrightStars* AddBrightStars() {
    engine::SceneObject* obj = engine::Runtime::Current().CreateObject("VfxBrightStars");
    // The emitter goes on the object first, so it is already there when the component is added;
    // AddSmokeHolder keeps the same order.
    particles::VfxBrightStars::AddStarsEmitter(obj, kStarsOrder);
    return obj->AddComponent<particles::VfxBrightStars>();
}

SmokeParticlesController* AddSmokeHolder(engine::Vec3 at) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* holder = rt.CreateObject("SmokeHolder");
    holder->transform.SetLocalPosition(at);
    engine::SceneObject* smoke = rt.CreateObject("Smoke", holder);
    SmokeParticlesController::AddSmokeEmitter(smoke, kSmokeOrder);
    // The controller returned sits on the child, so a caller that wants to move the puff's source
    // has to go to the parent of its object.
    return smoke->AddComponent<SmokeParticlesController>();
}

touch_manager::MultiTouchManagerComponent* AddMultiTouchManager(engine::Camera* camera) {
    engine::SceneObject* obj = engine::Runtime::Current().CreateObject("MultiTouchManager");
    auto* touch = obj->AddComponent<touch_manager::MultiTouchManagerComponent>();
    // Kept as a plain pointer, so the camera must outlive its use by the touch manager.
    touch->mainCamera = camera;
    touch->draggableGameObjectsTag = kDraggableTag;
    return touch;
}

}  // namespace minigames::shared::frame
