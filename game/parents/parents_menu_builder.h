#pragma once

namespace engine {
class SceneObject;
}
class ParentsMenuComponent;

// The parents menu on a canvas of its own over the overlay's buttons (inactive until opened).
ParentsMenuComponent* BuildParentsMenu(engine::SceneObject& parent);
