#pragma once

namespace minigames::mg11 {

// Builds the objects of "Minigame11", the swap puzzle; the scene is registered with the others by
// minigames::RegisterMinigameScenes.
void BuildScene();

}  // namespace minigames::mg11
