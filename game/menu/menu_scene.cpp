/*
 * Builds the "Menu" scene from the constants below: camera, backdrop, clouds, icons, cat, balloon
 * and finally the manager that refers to them. RegisterMenuScene hands BuildMenu to the runtime,
 * and BuildMenu calls the Make functions in the order of their dependencies: the camera comes
 * first because the map's touch controller and the manager both need it. Everything stands in
 * world units on one wide picture, so the backdrop position, the stops and the start view have to
 * change together. The two accessors near the end give other code the same placement numbers.
 */
#include "game/menu/menu_scene.h"

#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_animation.h"
#include "engine/ui/event_system.h"
#include "game/menu/balloon_spine_controller.h"
#include "game/menu/balloon_touch_controller.h"
#include "game/menu/camera_sorting_component.h"
#include "game/menu/cat_tansy_spine_controller.h"
#include "game/menu/cloud_drift_component.h"
#include "game/menu/icon_controller.h"
#include "game/menu/icon_touch_controller.h"
#include "game/menu/map_icons_manager.h"
#include "game/menu/menu_camera_fit_component.h"
#include "game/menu/menu_manager.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace {

// Drawing bands of the scene (sorting orders).
constexpr int kBackdropOrder = 0;
constexpr int kCloudOrder = 2;
constexpr int kBadgeOrder = 10;
// One above the badge, so that the picture is drawn on its plate and not hidden by it.
constexpr int kIconPictureOrder = 11;
constexpr int kCatOrder = 20;
constexpr int kBalloonOrder = 21;

// The picture covers x -36..14, y -7..9 with its centre at (-11, 1); its road passes fifteen round
// stops in map order (rows from the bottom; the middle row runs right to left) and ends at a flag
// right of the last stop, below the cross-promotion button.
constexpr engine::Vec3 kBackdropPosition{-11.0f, 1.0f, 0.0f};
// The index is the map position: MakeMap puts icon p at entry p, so reordering the entries moves
// icons along the road. Neighbours are 3.5 units apart in a row and 3.8 between rows.
constexpr std::array<engine::Vec2, 15> kStops{{
    {-7.0f, -3.8f},
    {-3.5f, -3.8f},
    {0.0f, -3.8f},
    {3.5f, -3.8f},
    {7.0f, -3.8f},
    {7.0f, 0.0f},
    {3.5f, 0.0f},
    {0.0f, 0.0f},
    {-3.5f, 0.0f},
    {-7.0f, 0.0f},
    {-7.0f, 3.8f},
    {-3.5f, 3.8f},
    {0.0f, 3.8f},
    {3.5f, 3.8f},
    {7.0f, 3.8f},
}};
// Two circles side by side take up 2.3 of the 3.5 units between stops, which leaves 1.2 units
// between them, so one touch cannot hit two icons. Keep the radius below 1.75 for that to hold.
constexpr float kIconRadius = 1.15f;        // touch circle of a badge (the plate is 2.4 units wide)
constexpr float kIconPictureScale = 0.62f;  // an emoji is 2 units: about 1.25 units on the plate
constexpr float kIconPictureLift = 0.08f;   // the plate's face sits a little above its centre

// The map's pictures are all expected: a missing one is logged (FindSprite).
engine::SpriteRenderer* AddSprite(engine::SceneObject* obj, const char* sprite, int order) {
    return minigames::shared::frame::AddSprite(obj, engine::FindSprite(sprite), order);
}

// Places the camera on the start view, 10 units in front of the z = 0 plane on which the scene's
// objects stand. The returned pointer is what the map and the manager are wired to.
engine::Camera* MakeCamera() {
    engine::Camera* camera = minigames::shared::frame::MakeMainCamera(6.0f, {0.55f, 0.8f, 0.97f, 1.0f});
    engine::SceneObject* cam = &camera->Object();
    cam->transform.SetLocalPosition({MenuManager::StartViewX, 0.0f, -10.0f});
    camera->fieldOfView = MenuManager::StartViewFieldOfView;
    cam->AddComponent<CameraSortingComponent>()->mainCamera = engine::Ref<engine::Camera>(camera);
    // The picture reaches 14 units to either side of both views (x -36 and 14) and up to y 9.
    cam->AddComponent<MenuCameraFitComponent>();
    return camera;
}

// Gives six objects the same puff picture; position, scale and speed are what tell them apart.
void MakeClouds() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* clouds = rt.CreateObject("Clouds");
    struct Cloud {
        engine::Vec2 at;
        float scale;
        float speed;
    };
    // Soft puffs high in the sky, a few over each view, drifting at different speeds.
    constexpr std::array<Cloud, 6> kClouds{{
        {{-24.5f, 5.3f}, 2.0f, 0.22f},
        {{-33.0f, 2.8f}, 1.5f, 0.16f},
        {{-14.5f, 4.4f}, 1.8f, 0.26f},
        {{-5.0f, 6.3f}, 1.4f, 0.18f},
        {{5.5f, 6.5f}, 1.6f, 0.2f},
        {{-19.5f, 2.9f}, 1.1f, 0.3f},
    }};
    for (size_t i = 0; i < kClouds.size(); ++i) {
        engine::SceneObject* c = rt.CreateObject("Cloud" + std::to_string(i), clouds);
        c->transform.SetLocalPosition({kClouds[i].at.x, kClouds[i].at.y, 0.0f});
        // Height is 0.8 of the width scale, which flattens the puff: the first cloud is scaled 2.0
        // across and 1.6 up.
        c->transform.SetLocalScale({kClouds[i].scale, kClouds[i].scale * 0.8f, 1.0f});
        AddSprite(c, "fx-smoke", kCloudOrder);
        auto* drift = c->AddComponent<CloudDriftComponent>();
        drift->speed = kClouds[i].speed;
    }
}

// Builds one icon per minigame as a chain of three objects: the icon with its collider and
// controller, a holder with the badge, and the picture on top. The collider sits on the icon and
// not on the holder, so moving or scaling the holder leaves the touch circle as it is.
MapIconsManager* MakeMap(engine::Camera* camera) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* map = rt.CreateObject("Map");
    map->transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* icons = map->AddComponent<MapIconsManager>();
    icons->menuIconsConfiguration = MenuIconsConfiguration::Default();
    for (int p = 0; p < kMinigameCount; ++p) {
        // Pads to two digits, counting from zero: p = 3 gives "Icon03" with the tag
        // "menu-icon-03", p = 12 gives "Icon12".
        std::string number = (p < 10 ? "0" : "") + std::to_string(p);
        engine::SceneObject* icon = rt.CreateObject("Icon" + number, map);
        icon->SetTag("menu-icon-" + number);
        icon->transform.SetLocalPosition({kStops[p].x, kStops[p].y, 0.0f});
        icon->AddComponent<engine::CircleCollider2D>()->radius = kIconRadius;
        auto* controller = icon->AddComponent<IconController>();
        engine::SceneObject* holder = rt.CreateObject("Holder", icon);
        AddSprite(holder, "menu-badge", kBadgeOrder);
        engine::SceneObject* picture = rt.CreateObject("Picture", holder);
        picture->transform.SetLocalPosition({0.0f, kIconPictureLift, 0.0f});
        picture->transform.SetLocalScale(kIconPictureScale);
        // This renderer gets an order but no sprite here; the icon's controller receives it below,
        // and the pictures are listed in the icon table set on the manager.
        auto* pictureRenderer = picture->AddComponent<engine::SpriteRenderer>();
        pictureRenderer->sortingOrder = kIconPictureOrder;
        controller->holder = engine::Ref<engine::SceneObject>(holder);
        controller->spriteRenderer = engine::Ref<engine::SpriteRenderer>(pictureRenderer);
        // Pushed in loop order, so entry p of iconControllers is the icon at stop p.
        icons->iconControllers.push_back(engine::Ref<IconController>(controller));
    }
    // The touch controller and the icon manager refer to each other, so both components must exist
    // before the references are set.
    auto* touch = map->AddComponent<IconTouchController>();
    touch->mainCamera = engine::Ref<engine::Camera>(camera);
    touch->mapIconsManager = engine::Ref<MapIconsManager>(icons);
    icons->iconTouchController = engine::Ref<IconTouchController>(touch);
    return icons;
}

// The cat stands 3 units left of the start view's centre, and the balloon 3.7 units right of it.
void MakeCat() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* cat = rt.CreateObject("Cat");
    cat->transform.SetLocalPosition({-25.0f, -4.3f, 0.0f});
    cat->transform.SetLocalScale(1.7f);
    auto* skeleton = cat->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonFile("mascot_cat");
    skeleton->sortingOrder = kCatOrder;
    // The animation state is touched only when the skeleton is valid; otherwise the object is
    // still built, just without its idle loop.
    if (skeleton->Valid()) skeleton->State()->SetAnimation(0, "idle", true);
    cat->AddComponent<CatTansySpineController>()->skeletonAnimation =
        engine::Ref<engine::SkeletonAnimation>(skeleton);
}

engine::SceneObject* MakeBalloon() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* balloon = rt.CreateObject("StartBalloon");
    balloon->transform.SetLocalPosition({-18.3f, -2.9f, 0.0f});
    balloon->transform.SetLocalScale(2.0f);
    auto* skeleton = balloon->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonFile("start_balloon");
    skeleton->sortingOrder = kBalloonOrder;
    if (skeleton->Valid()) skeleton->State()->SetAnimation(0, "splash_idle", true);
    auto* collider = balloon->AddComponent<engine::CircleCollider2D>();
    // The object's origin is at the string's end. The offset is larger than the radius, so the
    // circle covers the balloon and stays clear of that end.
    collider->offset = {0.0f, 1.35f};  // the balloon hangs 1.3 units above its string's end
    collider->radius = 1.05f;
    balloon->AddComponent<BalloonSpineController>();
    balloon->AddComponent<BalloonTouchController>();
    return balloon;
}

// The scene argument is not used: objects are created through the current runtime.
void BuildMenu(engine::Scene&) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::Camera* camera = MakeCamera();
    rt.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* backdrop = rt.CreateObject("Backdrop");
    backdrop->transform.SetLocalPosition(kBackdropPosition);
    AddSprite(backdrop, "bg-menu", kBackdropOrder);
    MakeClouds();
    MapIconsManager* icons = MakeMap(camera);
    MakeCat();
    engine::SceneObject* balloon = MakeBalloon();

    // Last, so that everything it sets up on entry is already awake.
    engine::SceneObject* managerObject = rt.CreateObject("MenuManager");
    auto* menu = managerObject->AddComponent<MenuManager>();
    menu->mainCamera = engine::Ref<engine::Camera>(camera);
    menu->startBalloon = engine::Ref<engine::SceneObject>(balloon);
    menu->mapIconsManager = engine::Ref<MapIconsManager>(icons);
    // These two times and the curves are set per scene, so they win over the defaults in
    // MenuManager; changing 1.5 in the header alone would not alter this scene.
    menu->moveInTime = 1.5f;
    menu->moveOutTime = 1.5f;
    // Both curves run from 0 to 1 over a time of 0 to 1, starting and ending slowly, so they shape
    // the slide while the move times give its length.
    menu->slideToMapCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    menu->slideToCatCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace

// Returns a reference to a constant that lives as long as the program. It compiles only while
// kMinigameCount equals the 15 entries of kStops, which also keeps MakeMap's loop within the
// array.
const std::array<engine::Vec2, kMinigameCount>& MapIconStops() {
    return kStops;
}

// The same constant places the backdrop in BuildMenu, so callers stay in step with the picture.
engine::Vec3 MapBackdropPosition() {
    return kBackdropPosition;
}

void RegisterMenuScene(engine::Runtime& runtime) {
    runtime.RegisterScene(kMenuSceneName, BuildMenu);
}
