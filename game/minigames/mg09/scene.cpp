/*
 * Builds the table in four stages: the camera, the backdrops, the root for the cards and the
 * manager that runs the game. Backdrops and theme records are collected in one loop, and card
 * group templates are made from shared pictures and timelines. The results are then handed to the
 * manager through its public fields, so no game rule is decided here.
 */
#include "game/minigames/mg09/scene.h"

#include <array>
#include <memory>

#include "engine/render/camera.h"
#include "game/app/minigame_type.h"
#include "game/minigames/mg09/card_template.h"
#include "game/minigames/mg09/game_manager.h"
#include "game/minigames/mg09/group_templates.h"
#include "game/shared/frame/backdrop_fitter.h"
#include "game/shared/frame/main_camera.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames::mg09 {

namespace {

using shared::frame::AddObject;

// The three looks of the table: background picture and the card back that goes with it.
struct ThemeLook {
    const char* background;
    int backId;
};
constexpr std::array<ThemeLook, 3> kThemes{{{"bg-meadow", 0}, {"bg-playroom", 1}, {"bg-sky", 2}}};

}  // namespace

void BuildScene() {
    engine::Runtime& rt = engine::Runtime::Current();

    shared::frame::MakeMainCamera(6.0f, {0.55f, 0.8f, 0.97f, 1.0f});

    engine::SceneObject* backgroundsRoot = rt.CreateObject("Backgrounds");
    std::vector<engine::SceneObject*> backgrounds;
    std::vector<BgThemeData> themes;
    // Both lists grow by one per pass, so a theme's id is also the index of its backdrop: theme 1
    // is "bg-playroom" with card back 1. A push skipped in one list would pair later backdrops
    // with the wrong card back.
    for (std::size_t i = 0; i < kThemes.size(); ++i) {
        engine::SceneObject* bg = AddObject(kThemes[i].background, backgroundsRoot, {0.0f, 0.0f, 5.0f});
        shared::frame::AddSprite(bg, kThemes[i].background, shared::frame::kBackdropOrder);
        bg->AddComponent<shared::frame::BackdropFitter>()->neverBelowOwnSize = true;
        backgrounds.push_back(bg);
        themes.push_back({static_cast<int>(i), kThemes[i].backId});
    }

    engine::SceneObject* table = rt.CreateObject("Cards");
    // Loaded once and shared by pointer to const, so the templates use the same pictures and
    // timelines instead of each loading their own.
    auto pictures = std::make_shared<const CardPictures>(LoadCardPictures());
    auto timelines = std::make_shared<const CardTimelines>(MakeCardTimelines());

    engine::SceneObject* managerObj = rt.CreateObject("GameManager");
    auto* manager = managerObj->AddComponent<GameManager>();
    for (const CardLayout& layout : GroupLayouts())
        manager->cardShapeGroupComponentPrefabs.push_back(MakeGroupTemplate(layout, pictures, timelines));
    manager->bgThemeDataList = themes;
    manager->backgrounds = backgrounds;
    manager->cardsParent = table;
}

}  // namespace minigames::mg09
