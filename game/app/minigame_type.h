#pragma once

#include <array>
#include <cstdint>
#include <string>

// The fifteen minigames. The minigame of value v lives in the scene "Minigame" + (v + 1) with two digits.
enum class MinigameType : std::int32_t {
    ArcticPuzzle = 0,
    SavannahPuzzle = 1,
    SnailScooterColors = 2,
    LaundryColors = 3,
    BusShapes = 4,
    CookingIngredientSelecting = 5,
    BeeFlowerMatching = 6,
    Cupcakes = 7,
    Pairs = 8,
    HotAirBalloonShapes = 9,
    Puzzle = 10,
    NumberShapes = 11,
    AeroplaneColors = 12,
    DressUp = 13,
    ToolSizes = 14,
};

constexpr int kMinigameCount = 15;

// "Minigame01" for ArcticPuzzle ... "Minigame15" for ToolSizes.
std::string SceneNameOf(MinigameType type);
const char* NameOf(MinigameType type);

// The map order of the minigames, also the order in which a finished minigame leads to the next.
struct MapIconsArrangement {
    static const std::array<MinigameType, kMinigameCount>& IconsOrder();
    // Map position of a minigame, or -1.
    static int PositionOf(MinigameType type);
};

struct BackgroundSongsArrangement {
    // The map position of the minigame being entered; -1 until one has been chosen in this run.
    static inline std::int32_t MinigameIconIndex = -1;
    // Song key per map position: "bgSong" + (2 + position mod 5).
    static const std::array<std::string, kMinigameCount>& BackgroundSongs();
};
