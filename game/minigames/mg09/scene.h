#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg09 {

// Registers the pairs memory game scene ("Minigame09").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg09
