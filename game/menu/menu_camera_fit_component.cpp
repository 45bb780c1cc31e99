#include "game/menu/menu_camera_fit_component.h"

#include <algorithm>

#include "engine/core/object.h"

void MenuCameraFitComponent::Fit() {
    auto* camera = Object().GetComponent<engine::Camera>();
    if (!camera) return;
    float aspect = camera->Aspect();
    camera->orthographicSize = aspect > 0.0f ? std::min(halfHeight, maxHalfWidth / aspect) : halfHeight;
}
