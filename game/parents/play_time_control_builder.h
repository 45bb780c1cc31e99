#pragma once

namespace engine {
class SceneObject;
}
class PlayTimeControlComponent;

// Builds the play-time row at the foot of the "Dear parents" tab's panel.
PlayTimeControlComponent* BuildPlayTimeControl(engine::SceneObject& panel);
