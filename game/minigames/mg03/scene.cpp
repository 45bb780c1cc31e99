/*
 * Builds the scene: camera and scenery, the parents for snails and items, and the manager with its
 * prefabs. The snail and item prefabs are functions that create a fresh object on each call, so
 * BuildScene itself spawns neither. The accessory pictures are read once from the skins of the
 * "snail" skeleton, which also draws the snails, and the item prefab then keeps that table.
 */
#include "game/minigames/mg03/scene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_animation.h"
#include "engine/skeletal/skeleton_data.h"
#include "engine/skeletal/sprite_attachment.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg03/game_manager.h"
#include "game/minigames/mg03/snail_spine_controller.h"
#include "game/minigames/mg03/sort_item_controller.h"
#include "game/minigames/mg03/sort_item_touch_controller.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg03 {

namespace {

constexpr int kSnailOrder = 10;
// Above kSnailOrder, so an accessory dragged over a snail is drawn in front of it.
constexpr int kItemOrder = 20;

constexpr engine::Vec3 kSortItemsPlace{-5.6f, 0.0f, 0.0f};  // clear of the home button at 16:10
constexpr engine::Vec3 kSnailsPlace{1.6f, -1.2f, 0.0f};
// Scales the drop area too: at 1.2 the 2.8 by 2.4 box covers 3.36 by 2.88, centred 1.2 above the
// snail's origin.
constexpr float kSnailScale = 1.2f;
// The snail's drop area around its body and shell, in its own units.
constexpr engine::Vec2 kSnailDropSize{2.8f, 2.4f};
constexpr engine::Vec2 kSnailDropOffset{0.0f, 1.0f};
constexpr float kItemSize = 2.0f;

using shared::frame::AddBox;
using shared::frame::AddObject;
using shared::frame::AddSkeleton;
using shared::frame::AddSprite;

// The accessories' pictures and tints come from the snail's own skins, so that an item looks
// exactly like what the snail then wears.
std::vector<ColorItems> ItemPictures() {
    // The order must match ItemKind, because the position in this list becomes the index into
    // itemTypes. Colour ids count from 0 but skin names from 1, so colour 2 with kind 3 reads the
    // skin "scooter3".
    static constexpr std::array<const char*, kItemKindCount> kSkins{"bag", "glasses", "hat", "scooter"};
    std::vector<ColorItems> colors(SnailSpineController::kColorCount);
    std::shared_ptr<const engine::SkeletonData> data = shared::frame::LoadSkeletonData("snail");
    for (int c = 0; c < SnailSpineController::kColorCount; ++c) {
        ColorItems& ci = colors[static_cast<std::size_t>(c)];
        for (int k = 0; k < kItemKindCount; ++k) {
            const engine::SpriteAttachment* a = nullptr;
            if (data)
                if (const engine::Skin* skin =
                        data->FindSkin(kSkins[static_cast<std::size_t>(k)] + std::to_string(c + 1)))
                    if (!skin->Entries().empty()) a = skin->Entries().front().attachment;
            // A missing skin or sprite still adds a null entry, which keeps the later kinds at
            // their own index.
            ci.itemTypes.push_back(a ? engine::TryFindSprite(a->sprite) : nullptr);
            // One tint serves all four kinds, so the last kind with an attachment decides it; with
            // none it stays white.
            if (a) ci.tint = a->color;
        }
    }
    return colors;
}

engine::Prefab SnailTemplate() {
    return [] {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* snail = rt.CreateObject("Snail");
        snail->transform.SetLocalScale(kSnailScale);
        AddSkeleton(snail, "snail", kSnailOrder);
        AddBox(snail, kSnailDropSize, kSnailDropOffset);
        snail->AddComponent<SnailSpineController>();
        rt.CreateObject("Accessories", snail);
        return snail;
    };
}

// The lambda holds a share of the table, which therefore lives as long as the prefab does. Each
// spawned item copies the whole table into itemsColors.
engine::Prefab SortItemTemplate(std::shared_ptr<const std::vector<ColorItems>> pictures) {
    return [pictures] {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* obj = rt.CreateObject("SortItem");
        auto* picture = obj->AddComponent<engine::SpriteRenderer>();
        picture->sortingOrder = kItemOrder;
        AddBox(obj, {kItemSize, kItemSize});
        auto* item = obj->AddComponent<SortItemController>();
        item->itemsColors = *pictures;
        item->itemSpriteRenderer = picture;
        obj->AddComponent<SortItemTouchController>();
        return obj;
    };
}

}  // namespace

void BuildScene() {
    engine::Camera* cam = shared::frame::MakeMainCamera(6.0f, {0.55f, 0.8f, 0.97f, 1.0f});

    shared::frame::AddCloudRow(shared::frame::AddScenery("bg-garden"), cam,
                               {.count = 2,
                                .y = 5.0f,
                                .yStep = -0.6f,
                                .scale = 0.9f,
                                .scaleStep = -0.2f,
                                .look = {0.85f, {0.15f, 0.35f}}});

    engine::SceneObject* sortItems = AddObject("SortItems", nullptr, kSortItemsPlace);
    // Soft plates mark where the accessories pop up.
    engine::SceneObject* plates = AddObject("ItemPlates", nullptr, kSortItemsPlace);
    // The plates' parent stands at the same place as SortItems, so an entry of kItemPositions
    // means the same spot under both. Only x and y are used here.
    for (std::size_t i = 0; i < GameManager::kItemPositions.size(); ++i) {
        const engine::Vec3 p = GameManager::kItemPositions[i];
        shared::frame::AddItemPlate("Plate" + std::to_string(i), plates, {p.x, p.y}, 1.25f, 0.75f);
    }

    engine::SceneObject* snails = AddObject("Snails", nullptr, kSnailsPlace);

    shared::frame::AddSmokeHolder();
    shared::frame::AddBrightStars();

    // The prefabs and parents are filled in after the manager is created, so code running inside
    // AddGameManager cannot rely on them.
    auto* manager = shared::frame::AddGameManager<GameManager>();
    manager->SnailPrefab = SnailTemplate();
    manager->SortItemPrefab =
        SortItemTemplate(std::make_shared<const std::vector<ColorItems>>(ItemPictures()));
    manager->WrongHolderPrefab = shared::wrong_holder::WrongHolderComponent::PlainTemplate();
    manager->Snails = snails;
    manager->SortItems = sortItems;
}

}  // namespace minigames::mg03
