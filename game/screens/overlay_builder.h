#pragma once

namespace engine {
class SceneObject;
}
class UiManager;

// Builds the overlay under the kept-alive UiManager object: its canvas with an event system (so
// every scene has one), the home, back and parents buttons with their animations, the
// cross-promotion button, the parents menu and the child lock, and wires them to the manager.
void BuildOverlay(engine::SceneObject& root, UiManager& uiManager);
