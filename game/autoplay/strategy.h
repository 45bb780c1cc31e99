#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/autoplay/gesture.h"

namespace autoplay {

// Plays one scene by reading it: asked whenever no gesture is running, it returns the next
// gesture, or nothing to wait a frame (items still flying in, a round changing). A strategy reads
// the scene only; it never calls placement or completion code.
class Strategy {
  public:
    virtual ~Strategy() = default;
    virtual std::optional<Gesture> Next() = 0;
};

using StrategyFactory = std::function<std::unique_ptr<Strategy>()>;

// Strategies by scene name. The game's strategies are registered by RegisterGameStrategies().
void RegisterStrategy(const std::string& scene, StrategyFactory factory);
std::unique_ptr<Strategy> MakeStrategy(const std::string& scene);
void RegisterGameStrategies();

// Helpers for strategies: the screen pixel of a world point under the main camera, and whether it
// lies on the screen.
engine::Vec2 ScreenOf(engine::Vec3 world);
bool OnScreen(engine::Vec2 screen);
// Where a finger can touch the object: its centre, or when that lies off the screen (an item cut by
// the screen's edge on a narrow screen) the middle of the part of its collider that is on it.
engine::Vec2 TouchPointOf(const engine::SceneObject& object);

}  // namespace autoplay
