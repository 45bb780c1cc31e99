#pragma once

namespace minigames::mg04 {

// Builds the objects of the laundry colours scene ("Minigame04"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg04
