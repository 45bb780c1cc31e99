/*
 * Places and sizes objects from the main camera's current centre and half extents, recalculated on
 * enabling and on every update. With no main camera, the object keeps its last position and scale.
 */
#include "game/screens/view_fit.h"

#include "engine/render/camera.h"

void ViewAnchor::Apply() {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    engine::Vec3 c = cam->GetTransform().Position();
    engine::Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({c.x + anchor.x * cam->HalfWidth() + offset.x,
                                c.y + anchor.y * cam->orthographicSize + offset.y, p.z});
}

void ViewFill::Apply() {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam || spriteSize.x <= 0.0f || spriteSize.y <= 0.0f) return;
    engine::Vec3 c = cam->GetTransform().Position();
    engine::Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({c.x, c.y, p.z});
    float grow = 1.0f + margin;
    // Both camera values are half extents, hence the doubling: orthographicSize 5, margin 0.05 and
    // a height of 9 give a y scale of 10 * 1.05 / 9, about 1.17.
    GetTransform().SetLocalScale({2.0f * cam->HalfWidth() * grow / spriteSize.x,
                                  2.0f * cam->orthographicSize * grow / spriteSize.y, 1.0f});
}
