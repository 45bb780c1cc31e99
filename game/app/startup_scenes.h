#pragma once

namespace engine {
class Runtime;
}

// The splash scene, "_preload" with the long-lived managers, and (until the map lands) a plain "Menu".
void RegisterStartupScenes(engine::Runtime& runtime);
constexpr const char* kSplashSceneName = "Splash";
