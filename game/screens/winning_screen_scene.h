#pragma once

namespace engine {
class SceneObject;
}

// Builds the winning screen object of a minigame scene (inactive children: the dim, the
// celebration balloons, the toucher that pops them). Call it from the scene's builder.
engine::SceneObject* BuildWinningScreen();
