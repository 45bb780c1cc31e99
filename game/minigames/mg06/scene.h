#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg06 {

// Registers the cooking ingredient selecting scene ("Minigame06").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg06
