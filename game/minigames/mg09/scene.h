#pragma once

namespace minigames::mg09 {

// Builds the objects of the pairs memory game scene ("Minigame09"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg09
