#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class Runtime;
}

namespace game {

// Registers every scene of the game with the runtime, gives the platform the game's identity
// (AppIdentity) and returns the first scene's name.
std::string InstallGame(engine::Runtime& runtime);

// Sets the class-wide values that a run carries from scene to scene back to a new run's: the map
// position being entered, the map's flag that its start view has been shown, the cross-promotion
// rotation. For programs that play several runs in one process (tests).
void ResetClassWideValues();

// The --play-limit option: the day's play-time limit for this run, in seconds (0: none), instead of
// the one the grown-ups chose; call it before the game starts. Choosing a limit in the parents'
// area ends it.
void SetPlayLimitForThisRun(int seconds);

// For the headless driver's dump: the sounds by key, and the scene changer's current scene.
nlohmann::json DescribeSounds();
nlohmann::json DescribeCurrentScene();
// Class-wide values for the dump's top level: "BackgroundSongsArrangement": {"MinigameIconIndex": n}.
void DescribeExtra(nlohmann::json& dump);

}  // namespace game
