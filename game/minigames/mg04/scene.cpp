/*
 * Builds the laundry scene: camera, scenery, two empty containers and a manager that is handed its
 * prefabs. BinTemplate and PieceTemplate only return functions, so bins and clothes come into
 * being later, when the manager instantiates them. The palette ties the parts together, because
 * its index is the colour id used by bins, clothes and manager alike. The sorting orders matter
 * just as much, since they let a landed piece show between the back and the front of its bin.
 */
#include "game/minigames/mg04/scene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/timeline.h"
#include "engine/anim/timeline_asset.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprites.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg04/bin_controller.h"
#include "game/minigames/mg04/bin_item_controller.h"
#include "game/minigames/mg04/bin_item_touch_controller.h"
#include "game/minigames/mg04/clothespin_controller.h"
#include "game/minigames/mg04/game_manager.h"
#include "game/shared/feedback/wrong_holder_component.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg04 {

namespace {

// The poles are drawn first and the line over them, both far below the orders of bins and clothes.
constexpr int kSceneryOrder = -90;
constexpr int kLineOrder = -80;
constexpr int kBinBackOrder = 1;  // a landed piece takes 2
constexpr int kBinFrontOrder = 3;
constexpr int kPieceOrder = 10;  // 12 while held
constexpr int kPinOrder = 11;

constexpr engine::Vec3 kBinsPlace{0.0f, -4.7f, 0.0f};
// The pins' places are relative to the piece: a T-shirt's pins at 1.72 come to a world y of 1.5 +
// 1.72 = 3.22, close to the line.
constexpr engine::Vec3 kItemsPlace{0.0f, 1.5f, 0.0f};
constexpr float kLineY = 3.6f;  // world y of the washing line's middle, through the pins
constexpr float kBinScale = 1.2f;
constexpr float kPieceScale = 2.2f;  // the clothes' pictures (2 x 2 units at scale 1)
// The picture sits a little high so that its top edge lies under the pins.
constexpr float kPictureRise = 0.35f;
constexpr float kPinPop = 0.2f;
constexpr float kPinDrop = 0.15f;

// Red, yellow, blue, green, orange, purple.
constexpr std::array<engine::Color, GameManager::DifferentColors> kPalette{{
    {0.94f, 0.27f, 0.27f, 1.0f},
    {1.0f, 0.83f, 0.18f, 1.0f},
    {0.24f, 0.52f, 0.96f, 1.0f},
    {0.3f, 0.78f, 0.33f, 1.0f},
    {1.0f, 0.58f, 0.14f, 1.0f},
    {0.64f, 0.4f, 0.9f, 1.0f},
}};

// The clothes' grey pictures in ClothingType order.
constexpr std::array<const char*, kClothingTypeCount> kClothes{
    "t-shirt-grey",       "dress-grey", "gloves-grey", "socks-grey",     "briefs-grey",
    "running-shirt-grey", "scarf-grey", "shorts-grey", "womans-hat-grey"};

using shared::frame::AddBox;
using shared::frame::AddObject;
using shared::frame::AddSprite;
using shared::frame::AddTimeline;

// The show clip grows the pin from 0.2 to 1.2 at 0.12 seconds and settles at 1.0 at 0.2 seconds,
// with full opacity from 0.1 seconds on. The hide clip shrinks it back to 0.2 and fades it out in
// 0.15 seconds.
std::shared_ptr<const engine::TimelineAsset> PinTimeline(bool show) {
    auto t = std::make_shared<engine::TimelineAsset>();
    const float d = show ? kPinPop : kPinDrop;
    engine::KeyCurve scale = show ? engine::KeyCurve::Smooth({{0.0f, 0.2f}, {0.6f * d, 1.2f}, {d, 1.0f}})
                                  : engine::KeyCurve::Smooth({{0.0f, 1.0f}, {d, 0.2f}});
    engine::KeyCurve alpha = show ? engine::KeyCurve::Linear({{0.0f, 0.0f}, {0.5f * d, 1.0f}, {d, 1.0f}})
                                  : engine::KeyCurve::Linear({{0.0f, 1.0f}, {d, 0.0f}});
    // "Sprite" is the name PieceTemplate gives to the pin's child, so the two must be changed
    // together. Scaling the child leaves the pin object's own place and turn alone.
    t->AddPropertyTrack(
        "Pin", {{"Sprite", "scale.x", scale}, {"Sprite", "scale.y", scale}, {"Sprite", "color.a", alpha}});
    t->duration = d;
    return t;
}

// The picture is split into a back and a front so that a piece can be drawn between them. The box
// sits on the root, where the manager's InsideBin looks for it.
engine::Prefab BinTemplate() {
    return [] {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* bin = rt.CreateObject("Bin");
        bin->transform.SetLocalScale(kBinScale);
        engine::SceneObject* body = rt.CreateObject("Body", bin);
        engine::SceneObject* back = rt.CreateObject("back", body);
        AddSprite(back, "bin-back", kBinBackOrder);
        engine::SceneObject* front = rt.CreateObject("front", body);
        AddSprite(front, "bin-front", kBinFrontOrder);
        // The drop area covers the bin and some air above it.
        AddBox(bin, {3.6f, 4.4f}, {0.0f, 2.2f});
        auto* c = bin->AddComponent<BinController>();
        // Sprites and tints are filled in step, one pair for each palette entry, so that every
        // colour id from 0 to 5 has both. The sprite is the same each time and only the tint
        // differs.
        for (const engine::Color& tint : kPalette) {
            c->frontColorSprites.push_back(engine::TryFindSprite("bin-front"));
            c->frontColorTints.push_back(tint);
        }
        c->back = back;
        return bin;
    };
}

// The returned function shares ownership of the colour list, so the list lives as long as the
// prefab does.
engine::Prefab PieceTemplate(std::shared_ptr<const std::vector<BinItemColorData>> colors) {
    return [colors] {
        engine::Runtime& rt = engine::Runtime::Current();
        engine::SceneObject* piece = rt.CreateObject("BinItem");
        engine::SceneObject* visual = AddObject("Visual", piece, {0.0f, kPictureRise, 0.0f});
        engine::SceneObject* front = rt.CreateObject("front", visual);
        // Only the picture is enlarged. The pins and the touch box hang on the unscaled root, so
        // their numbers are plain units of the piece.
        front->transform.SetLocalScale(kPieceScale);
        auto* picture = AddSprite(front, "t-shirt-grey", kPieceOrder);
        // The box is 3.4 wide and the clothes hang 5 apart, so neighbours' boxes stay 1.6 apart
        // and a touch finds one piece.
        AddBox(piece, {3.4f, 3.6f}, {0.0f, kPictureRise});
        auto* item = piece->AddComponent<BinItemController>();
        item->binItemColorData = *colors;
        item->spriteRenderer = picture;
        // Built once, with the first piece, and then shared by all pins; each pin still gets
        // timelines of its own to play them.
        static const auto show = PinTimeline(true);
        static const auto hide = PinTimeline(false);
        // Two pins are enough, as no kind of clothing in ClothespinDataDefinition has more than
        // two places.
        for (int k = 0; k < 2; ++k) {
            engine::SceneObject* pin =
                AddObject("Clothespin" + std::to_string(k), piece, {0.0f, 0.0f, -0.1f});
            engine::SceneObject* sprite = rt.CreateObject("Sprite", pin);
            AddSprite(sprite, "clothespin", kPinOrder);
            auto* pc = pin->AddComponent<ClothespinController>();
            pc->showPlayableDirector = AddTimeline(pin, show, engine::TimelineWrap::Hold);
            pc->hidePlayableDirector = AddTimeline(pin, hide, engine::TimelineWrap::Hold);
            item->clothespinsControllers.push_back(pc);
        }
        piece->AddComponent<BinItemTouchController>();
        return piece;
    };
}

// One entry for each palette colour, in palette order, so a bin's colour id picks the matching
// clothes. The pictures are the same grey ones every time, in ClothingType order, and the tint
// colours them.
std::vector<BinItemColorData> ClothesPictures() {
    std::vector<BinItemColorData> colors;
    for (const engine::Color& tint : kPalette) {
        BinItemColorData d;
        d.ItemTypes = shared::frame::FindSprites(kClothes);
        d.tint = tint;
        colors.push_back(d);
    }
    return colors;
}

void BuildScenery() {
    engine::SceneObject* scenery = shared::frame::AddScenery("bg-laundry");
    // The washing line between two poles, above the clothes.
    for (int side = -1; side <= 1; side += 2) {
        // side takes the values -1 and 1, which puts the poles at x = -8.4 and 8.4, with their
        // origin at y = 3.6 - 2.7 = 0.9.
        engine::SceneObject* pole = AddObject(side < 0 ? "PoleLeft" : "PoleRight", scenery,
                                              {8.4f * static_cast<float>(side), kLineY - 2.7f, 1.0f});
        AddSprite(pole, "washing-pole", kSceneryOrder);
    }
    engine::SceneObject* line = AddObject("WashingLine", scenery, {0.0f, kLineY, 1.0f});
    line->transform.SetLocalScale({0.86f, 1.0f, 1.0f});
    AddSprite(line, "washing-line", kLineOrder);
}

}  // namespace

void BuildScene() {
    shared::frame::MakeMainCamera(6.0f, {0.72f, 0.88f, 0.98f, 1.0f});

    BuildScenery();

    // Left empty on purpose of the first round: with no child in Bins the manager goes straight to
    // building new bins.
    engine::SceneObject* bins = AddObject("Bins", nullptr, kBinsPlace);
    engine::SceneObject* items = AddObject("ItemsToSort", nullptr, kItemsPlace);

    shared::frame::AddSmokeHolder();
    shared::frame::AddBrightStars();

    auto* manager = shared::frame::AddGameManager<GameManager>();
    // The prefabs and containers must be set before the manager's Start runs, because Start builds
    // the first bins from them.
    manager->binPrefab = BinTemplate();
    manager->binItemPrefab =
        PieceTemplate(std::make_shared<const std::vector<BinItemColorData>>(ClothesPictures()));
    manager->wrongHolderComponentPrefab = shared::wrong_holder::WrongHolderComponent::Template();
    manager->bins = bins;
    manager->itemsToSort = items;
}

}  // namespace minigames::mg04
