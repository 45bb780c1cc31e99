#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg08 {

// Registers the cupcakes scene ("Minigame08").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg08
