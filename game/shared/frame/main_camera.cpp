/*
 * Builds a scene's camera as a root object and returns the component, ready to hand to builders
 * that take a camera.
 */
#include "game/shared/frame/main_camera.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace minigames::shared::frame {

engine::Camera* MakeMainCamera(float halfHeight, engine::Color background) {
    engine::SceneObject* obj = engine::Runtime::Current().CreateObject("Main Camera");
    obj->SetTag("MainCamera");
    obj->transform.SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* cam = obj->AddComponent<engine::Camera>();
    // Half the view's height in world units: 5 shows 10 units from bottom to top.
    cam->orthographicSize = halfHeight;
    cam->backgroundColor = background;
    return cam;
}

}  // namespace minigames::shared::frame
