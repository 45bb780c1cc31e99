#pragma once

namespace minigames::mg13 {

// Builds the objects of the aeroplane colours scene ("Minigame13"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg13
