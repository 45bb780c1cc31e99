#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg12 {

// Registers the number shapes scene ("Minigame12").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg12
