#pragma once

namespace minigames::mg06 {

// Builds the objects of the cooking ingredient selecting scene ("Minigame06"); the scene is registered with
// the others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg06
