#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg11 {

// Registers "Minigame11", the swap puzzle.
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg11
