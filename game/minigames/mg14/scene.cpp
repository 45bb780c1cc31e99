/*
 * Builds the whole scene of the dressing game in code and wires it to its manager. The layout
 * tables at the top hold places, sizes and draw orders; the builders turn them into animals,
 * draggable copies, photo pictures and timelines. BuildScene loads the skeleton data first,
 * because the outfits read their pictures from it and the photos are then built from the outfits.
 * The manager comes last and receives pointers to the parts. Object names double as timeline
 * paths, so the two must change together.
 */
#include "game/minigames/mg14/scene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/timeline.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_animation.h"
#include "engine/skeletal/skeleton_data.h"
#include "engine/skeletal/sprite_attachment.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg14/game_manager.h"
#include "game/minigames/mg14/sort_item_touch_component.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg14 {

namespace {

// One rig serves the live animals, the pictures on the copies and the posed pair in the photos, so
// a piece looks the same in all three.
constexpr const char* kSkeleton = "dress_up_animal";

constexpr int kFloorOrder = -90;
constexpr int kShadowOrder = -80;
constexpr int kAnimalOrder = 10;
constexpr int kItemOrder = 20;
constexpr int kPhotoOrder = 100;  // window, animals +1, stickers +2, frame +3
constexpr int kVeilOrder = 90;    // dims the studio behind the photo
// The veil at 90 lies over the animals at 10 and the copies at 20 but under the photo from 100 on;
// the flash at 130 covers everything listed here.
constexpr int kFlashOrder = 130;

constexpr float kFloorY = -5.2f;  // where the animals stand
struct AnimalLayout {
    OutfitSize size;
    const char* name;
    float x;
    float scale;
};
// The scale here sizes the drawing, the drop area, the landing spots and the shadow, so changing
// it keeps them in proportion.
constexpr std::array<AnimalLayout, 2> kAnimals{
    {{OutfitSize::Large, "LargeAnimal", -5.2f, 2.1f}, {OutfitSize::Small, "SmallAnimal", 5.4f, 1.25f}}};
// The two spots where the copies pop up, between the animals.
constexpr std::array<engine::Vec2, 2> kItemSpots{{{0.0f, 2.3f}, {0.0f, -2.2f}}};
// Side of the square touch area. With the spots at y 2.3 and -2.2 the squares end at 1.15 and
// -1.05, so they do not overlap.
constexpr float kItemCollider = 2.3f;

// Where each kind of piece sits on the animal, in skeleton units (as the rig draws them).
struct SpotLayout {
    OutfitPieceGoalPosition position;
    const char* name;
    float y;
};
// The heights count up from the feet and are multiplied by the animal's scale and kSkeletonUnit.
// The hat lands 262 * 2.1 * 0.01 = 5.502 above the floor line on the large animal and 3.275 on the
// small one.
constexpr std::array<SpotLayout, 5> kSpots{{{OutfitPieceGoalPosition::Hat, "Hat", 262.0f},
                                            {OutfitPieceGoalPosition::Glasses, "Glasses", 210.0f},
                                            {OutfitPieceGoalPosition::Necklace, "Necklace", 87.0f},
                                            {OutfitPieceGoalPosition::Center, "Center", 73.0f},
                                            {OutfitPieceGoalPosition::Shoes, "Shoes", 18.0f}}};
// The animal's drop area around its body and head, in skeleton units.
constexpr engine::Vec2 kDropSize{190.0f, 295.0f};
constexpr float kSkeletonUnit = 0.01f;
// Starts fully transparent; the photo timelines move the alpha between 0 and kVeilAlpha.
constexpr engine::Color kVeil{0.3f, 0.22f, 0.42f, 0.0f};
constexpr float kVeilAlpha = 0.5f;

// Every outfit offers its clothes first, then the rest in a random order.
constexpr std::array<OutfitPieceGoalPosition, 5> kPieceOrder{
    {OutfitPieceGoalPosition::Center, OutfitPieceGoalPosition::Hat, OutfitPieceGoalPosition::Glasses,
     OutfitPieceGoalPosition::Necklace, OutfitPieceGoalPosition::Shoes}};
constexpr std::array<OutfitName, 3> kOutfits{{OutfitName::Tourist, OutfitName::Diver, OutfitName::Athlete}};

using shared::frame::AddBox;
using shared::frame::AddCharacter;
using shared::frame::AddObject;
using shared::frame::AddSprite;
using shared::frame::AddSquare;
using shared::frame::AddTimeline;

// Joins the two texts with an underscore, as in "tourist_hat". The result has to equal the name of
// a skin in the rig, since both the picture and the dressing look it up by this name.
std::string SkinName(OutfitName outfit, OutfitPieceGoalPosition position) {
    return std::string(OutfitNameText(outfit)) + "_" + GoalPositionText(position);
}

// The outfits; each copy shows the picture the animal then wears, read from the rig's own skin.
OutfitConfigurations Outfits(const engine::SkeletonData* data) {
    OutfitConfigurations config;
    for (OutfitName name : kOutfits) {
        Outfit outfit;
        outfit.Name = name;
        // The order matters for the first entry: GameManager::PieceOrder leaves it in front and
        // shuffles the rest.
        for (OutfitPieceGoalPosition position : kPieceOrder) {
            OutfitPiece piece;
            piece.SpineSkinName = SkinName(name, position);
            piece.GoalPosition = position;
            // The picture is the sprite of the skin's last entry. If the data, the skin or the
            // attachment is missing, the sprite stays null but the piece is still added, so the
            // outfit keeps its five pieces.
            if (data)
                if (const engine::Skin* skin = data->FindSkin(piece.SpineSkinName))
                    if (!skin->Entries().empty() && skin->Entries().back().attachment)
                        piece.TouchItemSprite =
                            engine::TryFindSprite(skin->Entries().back().attachment->sprite);
            outfit.OutfitPieces.push_back(piece);
        }
        config.OutfitData.push_back(std::move(outfit));
    }
    return config;
}

AnimalComponent* BuildAnimal(engine::SceneObject* parent, const AnimalLayout& layout) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* animal = AddObject(layout.name, parent, {layout.x, kFloorY, 0.0f});
    // World units per skeleton unit for this animal: 0.021 for the large one and 0.0125 for the
    // small one.
    const float unit = layout.scale * kSkeletonUnit;

    engine::SceneObject* spineObj = rt.CreateObject("Spine", animal);
    // The size sits on this child and not on the animal itself, because the manager pops the
    // animal's own scale from 0 to 1 and would overwrite it there.
    spineObj->transform.SetLocalScale(layout.scale);
    auto* controller = AddCharacter<AnimalSpineController>(spineObj, kSkeleton, kAnimalOrder);

    // The box is lifted by half its height so that it stands on the floor. For the large animal it
    // is 3.99 wide and 6.195 high, with its centre 3.0975 above the feet.
    auto* drop = AddBox(animal, {kDropSize.x * unit, kDropSize.y * unit}, {0.0f, kDropSize.y * unit * 0.5f});

    auto* component = animal->AddComponent<AnimalComponent>();
    component->animalSpineController = controller;
    component->outfitSize = layout.size;
    component->colliderComponent = drop;
    for (const SpotLayout& s : kSpots) {
        // The spots hang on the unscaled animal, not on the scaled Spine child, so their heights
        // are multiplied by unit here.
        engine::SceneObject* spot = AddObject(s.name, animal, {0.0f, s.y * unit, 0.0f});
        component->positionPlaceholders.push_back({spot, s.position});
    }
    engine::SceneObject* goal = AddObject("DistanceGoal", animal, {0.0f, kDropSize.y * unit * 0.5f, 0.0f});
    component->distanceDetectionGoalPoint = goal;

    // A soft shadow grounds the animal on the studio floor; it pops with the animal.
    engine::SceneObject* shadow = AddObject("Shadow", animal, {0.0f, 0.05f, 0.0f});
    // Wide and flat, and proportional to the animal: 1.995 by 0.462 for the large one.
    shadow->transform.SetLocalScale({layout.scale * 0.95f, layout.scale * 0.22f, 1.0f});
    AddSprite(shadow, "white-circle", kShadowOrder)->color = {0.45f, 0.3f, 0.2f, 0.22f};
    return component;
}

SortItemComponent* BuildSortItem(engine::SceneObject* parent, int index) {
    engine::Runtime& rt = engine::Runtime::Current();
    // The index must be below the size of kItemSpots; BuildScene loops over exactly that range.
    engine::Vec2 at = kItemSpots[static_cast<std::size_t>(index)];
    engine::SceneObject* spot = AddObject("ItemSpot" + std::to_string(index), parent, {at.x, at.y, 0.0f});
    shared::frame::AddItemPlate("Plate", spot, {0.0f, 0.0f}, 1.15f, 0.8f);

    // The item is a child of its spot and starts at the spot's origin. The manager can therefore
    // bring it back by setting its local position to zero, while the plate stays put as the item
    // is dragged.
    engine::SceneObject* obj = rt.CreateObject("SortItem", spot);
    obj->SetTag(shared::frame::kDraggableTag);
    auto* picture = AddSprite(obj, "", kItemOrder);
    auto* item = shared::frame::AddSortItem<SortItemComponent, SortItemTouchComponent>(
        obj, AddBox(obj, {kItemCollider, kItemCollider}));
    item->sortItemSpriteRenderer = picture;
    item->root = obj;
    return item;
}

// One photo: the dressed pair in the studio, framed, with the outfit's pieces as stickers below.
engine::SceneObject* BuildPhotoPicture(engine::SceneObject* parent, const Outfit& outfit) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* photo = rt.CreateObject(std::string("Photo-") + OutfitNameText(outfit.Name), parent);
    constexpr float kFrame = 1.7f;
    // The backing is centred at (0.17, 0.442) and measures 8.97 by 5.74. The added 0.3 makes it a
    // little larger than the scaled opening, so its edges tuck under the frame.
    AddSquare(photo, "Window", {0.1f * kFrame, 0.26f * kFrame, 0.0f},
              {5.1f * kFrame + 0.3f, 3.2f * kFrame + 0.3f}, {1.0f, 0.9f, 0.76f, 1.0f}, kPhotoOrder);
    struct Pose {
        float x;
        float scale;
    };
    // The large animal stands on the left and the small one on the right, as in play.
    constexpr std::array<Pose, 2> kPoses{{{-1.7f, 1.25f}, {2.0f, 0.78f}}};
    for (const Pose& pose : kPoses) {
        engine::SceneObject* a = AddObject("Animal", photo, {pose.x, -2.05f, 0.0f});
        a->transform.SetLocalScale(pose.scale);
        auto* spine = a->AddComponent<engine::SkeletonAnimation>();
        spine->sortingOrder = kPhotoOrder + 1;
        // If the rig cannot be loaded this pose is skipped, and the rest of the photo is still
        // built.
        if (!spine->SetSkeletonFile(kSkeleton) || !spine->Valid()) continue;
        engine::Skeleton* skeleton = spine->GetSkeleton();
        engine::Skin& worn = spine->OwnedSkin("photoSkin");
        // The dress goes in first so that the pieces are laid over it.
        worn.AddSkin(skeleton->Data().FindSkin("dress1"));
        for (const OutfitPiece& piece : outfit.OutfitPieces)
            worn.AddSkin(skeleton->Data().FindSkin(piece.SpineSkinName));
        skeleton->SetSkin(&worn);
        // Changing the skin does not by itself refresh what the slots show; resetting them to the
        // setup pose picks up the attachments of the new skin.
        skeleton->SetSlotsToSetupPose();
        // Frozen mid-cheer, both arms up.
        if (engine::TrackEntry* cheer = spine->State()->SetAnimation(0, "happy3", false))
            cheer->trackTime = 0.2f;
        // A time scale of zero holds the cheer at 0.2 seconds, and ApplyNow puts that pose on the
        // skeleton at once, as time will not advance it.
        spine->timeScale = 0.0f;
        spine->ApplyNow();
    }
    engine::SceneObject* frame = rt.CreateObject("Frame", photo);
    frame->transform.SetLocalScale(kFrame);
    AddSprite(frame, "photo-frame", kPhotoOrder + 3);
    // The row lies at -3.179, near the lower edge of the scaled frame.
    const float stickersY = -1.87f * kFrame;
    for (std::size_t i = 0; i < outfit.OutfitPieces.size(); ++i) {
        engine::SceneObject* sticker =
            AddObject("Sticker" + std::to_string(i), photo,
                      {0.17f + (static_cast<float>(i) - 2.0f) * 1.45f, stickersY, 0.0f});
        sticker->transform.SetLocalScale(0.5f);
        // Order 104 draws the stickers over the frame at 103.
        auto* r = AddSprite(sticker, "", kPhotoOrder + 4);
        r->sprite = outfit.OutfitPieces[i].TouchItemSprite;
    }
    return photo;
}

engine::AnimTrack Track(const char* path, const char* property, engine::KeyCurve curve) {
    return {path, property, std::move(curve)};
}

std::shared_ptr<engine::TimelineAsset> TakePhotoAsset() {
    auto a = std::make_shared<engine::TimelineAsset>();
    // The picture stays at zero until the flash peaks at 0.45 seconds, grows to 1.08 at 0.8 and
    // settles at 1 by 0.95. Over the same stretch it turns from -12 to -3 degrees.
    auto pop = engine::KeyCurve::Smooth({{0.0f, 0.0f}, {0.45f, 0.0f}, {0.8f, 1.08f}, {0.95f, 1.0f}});
    a->AddPropertyTrack("Picture", {Track("Picture", "scale.x", pop), Track("Picture", "scale.y", pop),
                                    Track("Picture", "rotation",
                                          engine::KeyCurve::Smooth({{0.45f, -12.0f}, {0.95f, -3.0f}}))});
    // The flash holds from 0.45 to 0.7 seconds. GameManager::TakePhoto hides the animals at 0.6
    // seconds, inside that window, so a change to these keys or to that delay must keep the two
    // aligned.
    a->AddPropertyTrack(
        "Flash",
        {Track("Flash", "color.a",
               engine::KeyCurve::Linear({{0.0f, 0.0f}, {0.45f, 0.95f}, {0.7f, 0.95f}, {1.2f, 0.0f}}))});
    a->AddPropertyTrack(
        "Veil", {Track("Veil", "color.a", engine::KeyCurve::Linear({{0.0f, 0.0f}, {0.6f, kVeilAlpha}}))});
    return a;
}

std::shared_ptr<engine::TimelineAsset> HidePhotoAsset() {
    auto a = std::make_shared<engine::TimelineAsset>();
    // Begins at scale 1, where the take timeline ended, swells to 1.06 and is gone at 0.3 seconds.
    // GameManager waits kPhotoHideTime, also 0.3, before the next round.
    auto shrink = engine::KeyCurve::Smooth({{0.0f, 1.0f}, {0.08f, 1.06f}, {0.3f, 0.0f}});
    a->AddPropertyTrack("Picture",
                        {Track("Picture", "scale.x", shrink), Track("Picture", "scale.y", shrink)});
    // Keeps the flash transparent for the whole of the hide animation.
    a->AddPropertyTrack("Flash", {Track("Flash", "color.a", engine::KeyCurve::Constant(0.0f))});
    a->AddPropertyTrack(
        "Veil", {Track("Veil", "color.a", engine::KeyCurve::Linear({{0.0f, kVeilAlpha}, {0.3f, 0.0f}}))});
    return a;
}

PhotoStateComponent* BuildPhoto(const OutfitConfigurations& outfits) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::SceneObject* photoObj = rt.CreateObject("Photo");
    // Veil, Flash and Picture are the paths the timeline tracks look for below this object; a
    // renamed child would no longer be animated.
    AddSquare(photoObj, "Veil", {0.0f, 0.0f, 0.0f}, {60.0f, 40.0f}, kVeil, kVeilOrder);
    AddSquare(photoObj, "Flash", {0.0f, 0.0f, 0.0f}, {60.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, kFlashOrder);
    engine::SceneObject* picture = AddObject("Picture", photoObj, {0.0f, 0.4f, 0.0f});
    // Hidden until the take timeline scales it up.
    picture->transform.SetLocalScale(0.0f);
    auto* photo = photoObj->AddComponent<PhotoStateComponent>();
    // The pictures for all outfits are built up front under the same parent, and SetPhoto picks
    // the one for the round. This keeps the loading of skeletons and the merging of skins out of
    // play.
    for (const Outfit& outfit : outfits.OutfitData)
        photo->photoOutfitData.push_back({outfit.Name, BuildPhotoPicture(picture, outfit)});
    photo->takePhotoTimeline = AddTimeline(photoObj, TakePhotoAsset(), engine::TimelineWrap::None);
    photo->hidePhotoTimeline = AddTimeline(photoObj, HidePhotoAsset(), engine::TimelineWrap::None);
    // Switched off after everything is in place; GameManager::TakePhoto switches it on for the
    // first photo.
    photoObj->SetActive(false);
    return photo;
}

}  // namespace

void BuildScene() {
    engine::Runtime& rt = engine::Runtime::Current();

    engine::Camera* cam = shared::frame::MakeMainCamera(6.0f, {0.66f, 0.58f, 0.84f, 1.0f});

    engine::SceneObject* scenery = rt.CreateObject("Scenery");
    engine::SceneObject* bg = shared::frame::AddBackdrop(scenery, "bg-studio", std::nullopt);
    bg->transform.SetLocalPosition({0.0f, 0.6f, 5.0f});
    bg->transform.SetLocalScale(1.2f);
    AddSquare(scenery, "Floor", {0.0f, kFloorY - 2.6f, 4.0f}, {60.0f, 6.0f}, {0.93f, 0.78f, 0.6f, 1.0f},
              kFloorOrder);
    AddSquare(scenery, "FloorEdge", {0.0f, kFloorY + 0.4f, 4.0f}, {60.0f, 0.12f}, {0.8f, 0.62f, 0.45f, 1.0f},
              kFloorOrder + 1);

    // Held in a local for as long as Outfits reads the skins. A null result is passed on and gives
    // outfits without pictures.
    std::shared_ptr<const engine::SkeletonData> data = shared::frame::LoadSkeletonData(kSkeleton);
    const OutfitConfigurations outfits = Outfits(data.get());

    engine::SceneObject* animals = rt.CreateObject("Animals");
    std::vector<AnimalComponent*> animalComponents;
    // The order of the table becomes the order of the pops, so the large animal appears first.
    for (const AnimalLayout& layout : kAnimals) animalComponents.push_back(BuildAnimal(animals, layout));

    engine::SceneObject* items = rt.CreateObject("SortItems");
    std::vector<SortItemComponent*> sortItems;
    std::vector<shared::touch_manager::DraggableGameObject*> touches;
    for (int i = 0; i < static_cast<int>(kItemSpots.size()); ++i) {
        sortItems.push_back(BuildSortItem(items, i));
        // Collected in the same loop as the items, so the touch manager knows the touch component
        // of each copy.
        touches.push_back(sortItems.back()->sortItemTouchComponent);
    }

    PhotoStateComponent* photo = BuildPhoto(outfits);

    auto* manager = shared::frame::AddTouchGameManager<GameManager>(cam);
    manager->multiTouchManagerComponent->SetDraggableGameObjects(touches);  // this minigame never changes it
    // The manager gets a copy of the same outfits the photos were built from, so an outfit it
    // plays has a picture of its own.
    manager->outfitConfigurations = outfits;
    manager->mainCamera = cam;
    manager->animalComponents = animalComponents;
    manager->sortItemComponents = sortItems;
    manager->photoStateComponent = photo;
    manager->wrongHolderComponentPrefab = shared::wrong_holder::WrongHolderComponent::Template();
}

}  // namespace minigames::mg14
