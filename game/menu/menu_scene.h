#pragma once

namespace engine {
class Runtime;
}

// The scene "Menu": the start view with the mascot cat and the start balloon, and the map of the
// fifteen minigame icons, side by side on one wide picture.
void RegisterMenuScene(engine::Runtime& runtime);
constexpr const char* kMenuSceneName = "Menu";
