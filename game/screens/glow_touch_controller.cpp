/*
 * Carries the object to the first touch every frame and switches its emitters by that touch's
 * phase. Frames with no touch, or without a camera, change nothing.
 */
#include "game/screens/glow_touch_controller.h"

#include "engine/particles/particle_emitter.h"
#include "engine/render/camera.h"

void GlowTouchController::OnEnable() {
    // Sampled only here: a camera set while the component is enabled has no effect until the next
    // enable.
    isCameraAssigned_ = static_cast<bool>(mainCamera);
}

void GlowTouchController::Update() {
    const engine::InputState& input = engine::Runtime::Current().Input();
    if (input.TouchCount() == 0) return;
    const engine::Touch& touch = input.GetTouch(0);
    if (!isCameraAssigned_ || !mainCamera) return;
    engine::Vec3 cameraPosition = mainCamera->GetTransform().Position();
    engine::Vec3 world = mainCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
    // Depth ignores the touch: a camera at z -10 puts the glow at -5.
    Object().transform.SetPosition({world.x, world.y, cameraPosition.z + kDepthFromCamera});
    if (touch.phase == engine::TouchPhase::Began) {
        for (auto& emitter : particleSystems)
            if (emitter) {
                emitter->emissionEnabled = true;
                emitter->Play();
            }
    } else if (touch.phase == engine::TouchPhase::Ended) {
        for (auto& emitter : particleSystems)
            if (emitter) {
                emitter->emissionEnabled = false;
                emitter->Stop();
            }
    }
}
