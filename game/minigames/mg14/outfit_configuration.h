#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace minigames::mg14 {

enum class OutfitSize : std::int32_t { Large = 0, Small = 1 };
enum class OutfitName : std::int32_t { Tourist = 0, Diver = 1, Athlete = 2 };
// Where on the animal a piece goes.
enum class OutfitPieceGoalPosition : std::int32_t {
    Hat = 0,
    Glasses = 1,
    Necklace = 2,
    Center = 3,
    Shoes = 4
};

// One piece of an outfit: the skin the animal puts on, the picture of the draggable copy and the
// spot on the animal the copy flies to.
struct OutfitPiece {
    std::string SpineSkinName;
    const engine::Sprite* TouchItemSprite = nullptr;
    OutfitPieceGoalPosition GoalPosition = OutfitPieceGoalPosition::Center;
};

// An outfit: its pieces (the first one is always offered first) and its name.
struct Outfit {
    std::vector<OutfitPiece> OutfitPieces;
    OutfitName Name = OutfitName::Tourist;
};

// The minigame's outfits, played once each in a random order.
struct OutfitConfigurations {
    std::vector<Outfit> OutfitData;
};

// "tourist", "diver", "athlete": the prefix of the outfit's skins.
const char* OutfitNameText(OutfitName name);
// "hat", "glasses", "necklace", "center", "shoes": the suffix of a piece's skin.
const char* GoalPositionText(OutfitPieceGoalPosition position);

}  // namespace minigames::mg14
