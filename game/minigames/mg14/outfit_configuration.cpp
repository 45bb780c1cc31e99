/*
 * Turns outfit names and goal positions into the lower-case words that scene.cpp joins with an
 * underscore into skin names.
 */
#include "game/minigames/mg14/outfit_configuration.h"

namespace minigames::mg14 {

const char* OutfitNameText(OutfitName name) {
    switch (name) {
        case OutfitName::Tourist:
            return "tourist";
        case OutfitName::Diver:
            return "diver";
        case OutfitName::Athlete:
            return "athlete";
    }
    // Reached only by a value outside the enum; the result matches the default Name of Outfit, so
    // callers get a usable string.
    return "tourist";
}

const char* GoalPositionText(OutfitPieceGoalPosition position) {
    switch (position) {
        case OutfitPieceGoalPosition::Hat:
            return "hat";
        case OutfitPieceGoalPosition::Glasses:
            return "glasses";
        case OutfitPieceGoalPosition::Necklace:
            return "necklace";
        case OutfitPieceGoalPosition::Center:
            return "center";
        case OutfitPieceGoalPosition::Shoes:
            return "shoes";
    }
    return "center";
}

}  // namespace minigames::mg14
