#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg05 {

// Registers the bus shapes scene ("Minigame05").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg05
