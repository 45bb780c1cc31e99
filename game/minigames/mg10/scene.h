#pragma once

namespace minigames::mg10 {

// Builds the objects of the hot-air balloon shapes scene ("Minigame10"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg10
