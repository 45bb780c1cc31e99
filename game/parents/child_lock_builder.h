#pragma once

namespace engine {
class SceneObject;
}
class ChildLockComponent;

// The child-lock popup on a canvas of its own above the rest of the overlay (inactive).
ChildLockComponent* BuildChildLock(engine::SceneObject& parent);
