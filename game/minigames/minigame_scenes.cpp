/*
 * Ties minigame types to the functions that build their scenes and hands the pairs to the shared
 * scene registration. Thirteen types go through one table, used both for registering everything
 * and for registering a single type. The two animal puzzles stay outside it, since a single
 * mg01_mg02 call covers both.
 */
#include "game/minigames/minigame_scenes.h"

#include <array>

#include "game/minigames/mg01_mg02/scene.h"
#include "game/minigames/mg03/scene.h"
#include "game/minigames/mg04/scene.h"
#include "game/minigames/mg05/scene.h"
#include "game/minigames/mg06/scene.h"
#include "game/minigames/mg07/scene.h"
#include "game/minigames/mg08/scene.h"
#include "game/minigames/mg09/scene.h"
#include "game/minigames/mg10/scene.h"
#include "game/minigames/mg11/scene.h"
#include "game/minigames/mg12/scene.h"
#include "game/minigames/mg13/scene.h"
#include "game/minigames/mg14/scene.h"
#include "game/minigames/mg15/scene.h"
#include "game/shared/frame/scene_kit.h"

namespace minigames {

namespace {

// The builder of each minigame's scene, by its minigame (the two animal puzzles register their
// scenes themselves: one builder, two contents).
struct SceneOfMinigame {
    MinigameType type;
    void (*build)();
};
// The array's size is written out, so a new row needs the 13 raised as well; a size larger than
// the number of rows would leave entries with a null builder.
constexpr std::array<SceneOfMinigame, 13> kScenes{{
    {MinigameType::SnailScooterColors, mg03::BuildScene},
    {MinigameType::LaundryColors, mg04::BuildScene},
    {MinigameType::BusShapes, mg05::BuildScene},
    {MinigameType::CookingIngredientSelecting, mg06::BuildScene},
    {MinigameType::BeeFlowerMatching, mg07::BuildScene},
    {MinigameType::Cupcakes, mg08::BuildScene},
    {MinigameType::Pairs, mg09::BuildScene},
    {MinigameType::HotAirBalloonShapes, mg10::BuildScene},
    {MinigameType::Puzzle, mg11::BuildScene},
    {MinigameType::NumberShapes, mg12::BuildScene},
    {MinigameType::AeroplaneColors, mg13::BuildScene},
    {MinigameType::DressUp, mg14::BuildScene},
    {MinigameType::ToolSizes, mg15::BuildScene},
}};

}  // namespace

void RegisterMinigameScenes(engine::Runtime& runtime) {
    mg01_mg02::RegisterScenes(runtime);
    for (const SceneOfMinigame& scene : kScenes)
        shared::frame::RegisterMinigameScene(runtime, scene.type, scene.build);
}

void RegisterMinigameScene(engine::Runtime& runtime, MinigameType type) {
    // Asking for either puzzle registers the pair, so a caller needs only one of the two types.
    if (type == MinigameType::ArcticPuzzle || type == MinigameType::SavannahPuzzle) {
        mg01_mg02::RegisterScenes(runtime);
        return;
    }
    // A type without a row matches nothing and the call ends with no scene registered.
    for (const SceneOfMinigame& scene : kScenes)
        if (scene.type == type) shared::frame::RegisterMinigameScene(runtime, scene.type, scene.build);
}

}  // namespace minigames
