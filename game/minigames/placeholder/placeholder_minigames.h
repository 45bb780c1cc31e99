#pragma once

namespace engine {
class Runtime;
}

// Registers a "coming soon" scene under every minigame scene name ("Minigame01".."Minigame15")
// that no real minigame has registered yet, so the whole map can be walked. Call it after every
// real minigame has registered its scene.
void RegisterPlaceholderMinigames(engine::Runtime& runtime);
