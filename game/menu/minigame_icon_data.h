#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/app/minigame_type.h"

// One minigame as the map shows it: its icon picture and the scene that its icon opens.
struct MinigameIconData {
    MinigameType Minigame = MinigameType::ArcticPuzzle;
    const engine::Sprite* Icon = nullptr;
    std::string SceneName;
};

// The map's icon table: one entry per minigame.
struct MenuIconsConfiguration {
    std::vector<MinigameIconData> minigameIconDataArray;
    const std::vector<MinigameIconData>& MinigameIconDataArray() const { return minigameIconDataArray; }

    // The game's table: every minigame with the picture of what it is about.
    static MenuIconsConfiguration Default();
    // The picture name of a minigame's icon ("bus" for the bus shapes, ...).
    static const char* IconSpriteName(MinigameType type);
};
