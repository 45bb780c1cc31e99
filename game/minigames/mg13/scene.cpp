/*
 * Builds the aeroplane colours scene: camera, backdrop, one holder for each column and the
 * manager. The aeroplane and the friend are handed over as functions that create a fresh object
 * with its components already linked, and the manager spawns from them in every round. The
 * manager's fields must be filled before its Start, which uses them for the first aeroplanes.
 */
#include "game/minigames/mg13/scene.h"

#include <array>
#include <string>

#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg13/aeroplane_component.h"
#include "game/minigames/mg13/game_manager.h"
#include "game/minigames/mg13/sort_item_component.h"
#include "game/minigames/mg13/sort_item_touch_component.h"
#include "game/minigames/mg13/spine_sky_friend_controller.h"
#include "game/shared/characters/spine_cat_vehicle_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg13 {

namespace {

constexpr int kAeroplaneOrder = 10;
constexpr int kFriendOrder = 20;

constexpr engine::Vec3 kFriendsPlace{-5.0f, 0.0f, 0.0f};  // the top one clear of the home button at 4:3
constexpr engine::Vec3 kAeroplanesPlace{2.0f, 0.0f, 0.0f};

// The cat's aeroplane (skeleton facing right) and the seat behind the cat where a friend rides.
constexpr float kCatScale = 0.8f;
constexpr engine::Vec3 kCatPlace{0.0f, -1.8f, 0.0f};
// Relative to the aeroplane, not to the cat, so the cat's scale does not move it.
constexpr engine::Vec3 kSeatPlace{-1.05f, -0.15f, -0.1f};
// A seated friend is drawn at 0.6 times its own 1.25, which is 0.75 of the skeleton's size.
constexpr float kSeatScale = 0.6f;
// The rows are at least 4.1 apart and the box is 3.4 high, so neighbouring drop areas stay 0.7 or
// more apart and a point lies in one at most.
constexpr engine::Vec2 kDropSize{4.6f, 3.4f};
constexpr engine::Vec2 kDropOffset{0.0f, -0.1f};

constexpr float kFriendScale = 1.25f;
constexpr engine::Vec2 kFriendTouchSize{2.1f, 2.1f};
// Half the box height, so the touch area runs from the friend's origin, y 0, up to 2.1.
constexpr engine::Vec2 kFriendTouchOffset{0.0f, 1.05f};

using shared::frame::AddBox;
using shared::frame::AddCharacter;
using shared::frame::AddObject;
using shared::frame::AddSprite;

engine::Prefab AeroplaneTemplate() {
    return [] {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* obj = rt.CreateObject("Aeroplane");
        auto* box = AddBox(obj, kDropSize, kDropOffset);

        // The cat has an object of its own, so its scale leaves the drop box and the seat
        // untouched.
        engine::SceneObject* cat = AddObject("Cat", obj, kCatPlace);
        cat->transform.SetLocalScale(kCatScale);
        auto* pilot = AddCharacter<SpineCatVehicleController>(cat, "cat_vehicle", kAeroplaneOrder);

        engine::SceneObject* seat = AddObject("ItemHolder", obj, kSeatPlace);
        seat->transform.SetLocalScale(kSeatScale);
        engine::SceneObject* detector = rt.CreateObject("DistanceDetector", obj);

        auto* plane = obj->AddComponent<AeroplaneComponent>();
        plane->spineCatVehicleController = pilot;
        plane->itemHolderTransform = seat;
        plane->distanceDetector = detector;
        plane->boxCollider2D = box;
        return obj;
    };
}

engine::Prefab SkyFriendTemplate() {
    return [] {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* obj = rt.CreateObject("SkyFriend");
        obj->SetTag(shared::frame::kDraggableTag);
        auto* box = AddBox(obj, kFriendTouchSize, kFriendTouchOffset);

        engine::SceneObject* root = rt.CreateObject("Root", obj);
        root->transform.SetLocalScale(kFriendScale);
        auto* friendController = AddCharacter<SpineSkyFriendController>(root, "sky_friend", kFriendOrder);

        auto* item = obj->AddComponent<SortItemComponent>();
        auto* touch = obj->AddComponent<SortItemTouchComponent>();
        item->spineSkyFriendController = friendController;
        item->root = root;
        item->sortItemTouchComponent = touch;
        // The link goes both ways: touch handlers reach the friend from its touch component, and
        // the manager switches touch on and off from the friend.
        touch->sortItemComponent = item;
        touch->collider = box;
        return obj;
    };
}

}  // namespace

void BuildScene() {
    engine::Camera* cam = shared::frame::MakeMainCamera(6.0f, {0.45f, 0.74f, 0.95f, 1.0f});

    shared::frame::AddBackdrop(nullptr, "bg-sky");

    // Rows are local to these holders: the top aeroplane at local (0, 4.55) stands at world (2,
    // 4.55).
    engine::SceneObject* planes = AddObject("Aeroplanes", nullptr, kAeroplanesPlace);
    engine::SceneObject* friends = AddObject("SortItems", nullptr, kFriendsPlace);

    auto* manager = shared::frame::AddTouchGameManager<GameManager>(cam);
    manager->aeroplaneComponentPrefab = AeroplaneTemplate();
    manager->sortItemComponentPrefab = SkyFriendTemplate();
    manager->aeroplanesHolder = planes;
    manager->sortItemsHolder = friends;
    manager->wrongHolderComponentPrefab = shared::wrong_holder::WrongHolderComponent::Template();
}

}  // namespace minigames::mg13
