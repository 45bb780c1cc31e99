#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg14 {

// Registers the dress-up scene ("Minigame14").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg14
