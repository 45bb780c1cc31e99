#pragma once

#include <array>

#include "engine/core/math.h"
#include "game/app/minigame_type.h"

namespace engine {
class Runtime;
}

// The scene "Menu": the start view with the mascot cat and the start balloon, and the map of the
// fifteen minigame icons, side by side on one wide picture.
void RegisterMenuScene(engine::Runtime& runtime);
constexpr const char* kMenuSceneName = "Menu";

// Where the map's icons stand, by map position, and where its picture ("bg-menu") is placed.
const std::array<engine::Vec2, kMinigameCount>& MapIconStops();
engine::Vec3 MapBackdropPosition();
