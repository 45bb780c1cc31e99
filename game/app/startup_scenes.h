#pragma once

namespace engine {
class Runtime;
}

// The splash scene and "_preload" with the long-lived managers.
void RegisterStartupScenes(engine::Runtime& runtime);
constexpr const char* kSplashSceneName = "Splash";
