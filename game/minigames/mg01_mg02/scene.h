#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg01_mg02 {

// Registers "Minigame01" (arctic puzzles) and "Minigame02" (savannah puzzles).
void RegisterScenes(engine::Runtime& runtime);

}  // namespace minigames::mg01_mg02
