#pragma once

namespace minigames::mg07 {

// Builds the objects of the bee flower matching scene ("Minigame07"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg07
