#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace game {

// Registers every scene of the game with the runtime and returns the first scene's name.
std::string InstallGame(engine::Runtime& runtime);

}  // namespace game
