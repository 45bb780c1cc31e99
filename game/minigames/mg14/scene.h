#pragma once

namespace minigames::mg14 {

// Builds the objects of the dress-up scene ("Minigame14"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg14
