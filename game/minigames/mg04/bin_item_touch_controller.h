#pragma once

#include "engine/render/camera.h"
#include "game/shared/frame/single_touch_item_controller.h"

namespace minigames::mg04 {

// The single-finger drag of one piece of clothing. While a piece is held it watches which bin lies
// under it and swells that bin by 1 %; the manager decides on each move and on the release.
class BinItemTouchController : public shared::frame::SingleTouchItemController<BinItemTouchController> {
  public:
    static constexpr float kDragZ = -2.0f;
    static constexpr float kSwell = 1.01f;
    static constexpr float kSwellTime = 0.1f;

    int previousInsideBinId = -1;
    int insideBinId = -1;
    engine::Vec3 defaultScale{1.0f, 1.0f, 1.0f};
    engine::Camera* cameraMain = nullptr;

    // The bin under the piece (last match in container order), with the swell moved onto it.
    void CheckBins();

  protected:
    void Start() override;
    void OnDisable() override;
    void OnPickedUp() override;
    void OnDragMoved() override;
    void OnReleased() override;
    float DragZ(float) const override { return kDragZ; }
};

}  // namespace minigames::mg04
