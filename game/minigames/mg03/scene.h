#pragma once

namespace minigames::mg03 {

// Builds the objects of the snail scooter colours scene ("Minigame03"); the scene is registered with the
// others by minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg03
