/*
 * Enlarges and shifts a camera's view on squarish screens by a given rule.
 */
#include "game/shared/frame/camera_rule.h"

namespace minigames::shared::frame {

bool AdjustCameraSize(engine::Camera* camera, const CameraRule& rule) {
    if (!camera) return false;
    if (static_cast<double>(camera->Aspect()) >= 1.4) return false;
    // In adding mode a second call widens again, from 5 to 6 to 7 with a halfHeight of 1, so apply
    // a rule once.
    camera->orthographicSize = rule.setSize ? rule.halfHeight : camera->orthographicSize + rule.halfHeight;
    engine::Vec3 p = camera->GetTransform().Position();
    camera->GetTransform().SetPosition({p.x, p.y + rule.moveUp, p.z});
    return true;
}

}  // namespace minigames::shared::frame
