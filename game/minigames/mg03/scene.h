#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg03 {

// Registers the snail scooter colours scene ("Minigame03").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg03
