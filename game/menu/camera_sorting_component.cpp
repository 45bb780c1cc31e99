/*
 * Copies the chosen sort mode and axis to the assigned camera, or else its own object's camera,
 * once on waking.
 */
#include "game/menu/camera_sorting_component.h"

#include "engine/core/object.h"

void CameraSortingComponent::Awake() {
    engine::Camera* camera = mainCamera ? mainCamera.Get() : Object().GetComponent<engine::Camera>();
    if (!camera) return;
    camera->customSortAxis = transparencySortMode == TransparencySortMode::CustomAxis;
    camera->transparencySortAxis = transparencySortAxis;
}
