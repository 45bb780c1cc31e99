#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg15 {

// Registers the tool sizes scene ("Minigame15").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg15
