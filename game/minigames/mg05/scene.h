#pragma once

namespace minigames::mg05 {

// Builds the objects of the bus shapes scene ("Minigame05"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg05
