#pragma once

namespace minigames::mg15 {

// Builds the objects of the tool sizes scene ("Minigame15"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg15
