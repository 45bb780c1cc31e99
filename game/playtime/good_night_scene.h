#pragma once

namespace engine {
class Runtime;
}

// The scene "GoodNight": the map at night once the day's play time is used up. The cat yawns and
// curls up to sleep among the icons, which close their eyes; a lullaby plays, and touches only
// ring soft chimes and sprinkle little stars.
void RegisterGoodNightScene(engine::Runtime& runtime);
constexpr const char* kGoodNightSceneName = "GoodNight";
