#pragma once

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace minigames::mg06 {

class ShelfItemController;

// One ingredient's touch handling. Only the first touch counts (the mouse stands in off mobile).
// Pressing on the requested ingredient picks it up with a click; sliding onto it picks it up
// silently; pressing on another ingredient makes that one blink. The held ingredient follows the
// finger and is accepted as soon as it is inside the basket's box, or wherever it is released.
class ShelfItemTouchController : public engine::Component {
  public:
    static constexpr float kPickUpScale = 1.15f;
    static constexpr float kPickUpTime = 0.1f;
    static constexpr int kHeldOrder = 21;

    ShelfItemController* shelfItemController = nullptr;
    bool mobile = false;
    bool focus = false;
    engine::Vec2 touchOffset;
    bool insideBasket = false;
    engine::Camera* cameraMain = nullptr;

    void HandleTouch(engine::Vec3 touchPosition, engine::TouchPhase phase);

  protected:
    void Start() override;
    void Update() override;

  private:
    bool HitsThisItem(engine::Vec3 screen, engine::Vec3 world) const;
    void PickUp(engine::Vec3 world);
    void Accept();
};

}  // namespace minigames::mg06
