#pragma once

namespace minigames::mg12 {

// Builds the objects of the number shapes scene ("Minigame12"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg12
