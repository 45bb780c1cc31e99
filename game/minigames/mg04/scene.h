#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg04 {

// Registers the laundry colours scene ("Minigame04").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg04
