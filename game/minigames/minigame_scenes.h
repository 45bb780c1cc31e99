#pragma once

#include "game/app/minigame_type.h"

namespace engine {
class Runtime;
}

namespace minigames {

// Registers the scene of every minigame ("Minigame01" to "Minigame15"): each builds its own
// objects, then the winning screen is added.
void RegisterMinigameScenes(engine::Runtime& runtime);

// Registers the scene of one minigame (the two animal puzzles come together).
void RegisterMinigameScene(engine::Runtime& runtime, MinigameType type);

}  // namespace minigames
