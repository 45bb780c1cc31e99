#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg13 {

// Registers the aeroplane colours scene ("Minigame13").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg13
