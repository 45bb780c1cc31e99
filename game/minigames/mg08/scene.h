#pragma once

namespace minigames::mg08 {

// Builds the objects of the cupcakes scene ("Minigame08"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg08
