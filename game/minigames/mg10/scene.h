#pragma once

namespace engine {
class Runtime;
}

namespace minigames::mg10 {

// Registers the hot-air balloon shapes scene ("Minigame10").
void RegisterScene(engine::Runtime& runtime);

}  // namespace minigames::mg10
