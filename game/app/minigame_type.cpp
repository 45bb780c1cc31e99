/*
 * Links a minigame's enum value to its scene, name, map position and song. Names are indexed by
 * enum value but songs by map position, so PositionOf is the step between them: ArcticPuzzle has
 * value 0 yet position 13, whose song is "bgSong5". The tables are built on first use and handed
 * out by reference.
 */
#include "game/app/minigame_type.h"

#include <cstdio>

std::string SceneNameOf(MinigameType type) {
    char buf[32];
    // Scenes count from 1 and enum values from 0: BusShapes is 4, so it gives "Minigame05".
    std::snprintf(buf, sizeof(buf), "Minigame%02d", static_cast<int>(type) + 1);
    return buf;
}

const char* NameOf(MinigameType type) {
    // Must stay in the order of the enum values, since the value is the index.
    static const char* names[kMinigameCount] = {
        "ArcticPuzzle",        "SavannahPuzzle", "SnailScooterColors",
        "LaundryColors",       "BusShapes",      "CookingIngredientSelecting",
        "BeeFlowerMatching",   "Cupcakes",       "Pairs",
        "HotAirBalloonShapes", "Puzzle",         "NumberShapes",
        "AeroplaneColors",     "DressUp",        "ToolSizes"};
    int v = static_cast<int>(type);
    // A value cast from outside the enum, such as -1 or 15, gives "Unknown" instead of reading
    // past the table.
    return v >= 0 && v < kMinigameCount ? names[v] : "Unknown";
}

const std::array<MinigameType, kMinigameCount>& MapIconsArrangement::IconsOrder() {
    // Each minigame must appear exactly once. With an entry too few, the array would fill its last
    // place with value 0, ArcticPuzzle, and the one left out would have no position.
    static const std::array<MinigameType, kMinigameCount> order = {MinigameType::BusShapes,
                                                                   MinigameType::SnailScooterColors,
                                                                   MinigameType::HotAirBalloonShapes,
                                                                   MinigameType::NumberShapes,
                                                                   MinigameType::DressUp,
                                                                   MinigameType::LaundryColors,
                                                                   MinigameType::BeeFlowerMatching,
                                                                   MinigameType::Cupcakes,
                                                                   MinigameType::Pairs,
                                                                   MinigameType::SavannahPuzzle,
                                                                   MinigameType::Puzzle,
                                                                   MinigameType::AeroplaneColors,
                                                                   MinigameType::ToolSizes,
                                                                   MinigameType::ArcticPuzzle,
                                                                   MinigameType::CookingIngredientSelecting};
    return order;
}

int MapIconsArrangement::PositionOf(MinigameType type) {
    const auto& order = IconsOrder();
    for (int i = 0; i < kMinigameCount; ++i)
        if (order[i] == type) return i;
    return -1;
}

const std::array<std::string, kMinigameCount>& BackgroundSongsArrangement::BackgroundSongs() {
    static const std::array<std::string, kMinigameCount> songs = [] {
        std::array<std::string, kMinigameCount> s;
        // Five songs repeat along the map: positions 0 to 4 give bgSong2 to bgSong6, and position
        // 5 starts again at bgSong2.
        for (int p = 0; p < kMinigameCount; ++p) s[p] = "bgSong" + std::to_string(2 + p % 5);
        return s;
    }();
    return songs;
}
