/*
 * Gives each minigame its map picture and builds the icon table that the menu scene hands to the
 * map's icon manager. Entries are made in the order of the enum's values, so an entry's index
 * equals the number of its minigame.
 */
#include "game/menu/minigame_icon_data.h"

#include "engine/render/sprites.h"

// The switch has no default case, which lets a compiler with switch warnings point out a new type
// that lacks a picture. At run time such a value falls through to "star".
const char* MenuIconsConfiguration::IconSpriteName(MinigameType type) {
    switch (type) {
        case MinigameType::ArcticPuzzle:
            return "penguin";
        case MinigameType::SavannahPuzzle:
            return "giraffe";
        case MinigameType::SnailScooterColors:
            return "snail";
        case MinigameType::LaundryColors:
            return "basket";
        case MinigameType::BusShapes:
            return "bus";
        case MinigameType::CookingIngredientSelecting:
            return "carrot";
        case MinigameType::BeeFlowerMatching:
            return "honeybee";
        case MinigameType::Cupcakes:
            return "cupcake";
        case MinigameType::Pairs:
            return "flower-playing-cards";
        case MinigameType::HotAirBalloonShapes:
            return "icon-hot-air-balloon";
        case MinigameType::Puzzle:
            return "puzzle-piece";
        case MinigameType::NumberShapes:
            return "input-numbers";
        case MinigameType::AeroplaneColors:
            return "airplane";
        case MinigameType::DressUp:
            return "dress";
        case MinigameType::ToolSizes:
            return "hammer";
    }
    return "star";
}

MenuIconsConfiguration MenuIconsConfiguration::Default() {
    MenuIconsConfiguration c;
    c.minigameIconDataArray.reserve(kMinigameCount);
    for (int v = 0; v < kMinigameCount; ++v) {
        // Relies on the enum being numbered from 0 without gaps up to kMinigameCount - 1.
        auto type = static_cast<MinigameType>(v);
        c.minigameIconDataArray.push_back(
            {type, engine::FindSprite(IconSpriteName(type)), SceneNameOf(type)});
    }
    return c;
}
