#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg07 {

// Registers the bee flower matching scene ("Minigame07").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg07
