#pragma once

#include <map>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace minigames::shared::touch_manager {

// Developer overlay: labels each finger that is down with its id, and shows whether multi-touch
// input is on. A lifted finger keeps its entry, marked with (-inf, -inf).
class MultiTouchDeveloperComponent : public engine::Component {
  public:
    engine::Camera* mainCamera = nullptr;

    void HandleTouch(int touchFingerId, engine::Vec3 touchPosition, engine::TouchPhase touchPhase);
    const std::map<int, engine::Vec2>& TouchToScreenPosition() const { return touchToScreenPosition_; }
    static bool IsLifted(engine::Vec2 p);
    // Gives this frame's labels to the immediate-mode label (each frame, after the touches).
    void OnGui() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::map<int, engine::Vec2> touchToScreenPosition_;
};

}  // namespace minigames::shared::touch_manager
