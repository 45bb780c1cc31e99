#include "backends/headless/driver.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_world.h"
#include "engine/render/software_renderer.h"
#include "engine/render/textures.h"

namespace headless {

// Draws the current frame with the software renderer, the same draw list the window draws.
bool Driver::Screenshot(const std::string& file, std::string& error) {
    engine::Runtime& rt = *runtime_;
    engine::DrawList list;
    engine::RenderWorld::Get().BuildDrawList(list, rt.ScreenWidth(), rt.ScreenHeight());
    engine::Image target;
    target.Resize(rt.ScreenWidth(), rt.ScreenHeight());
    engine::Camera* cam = engine::Camera::Main();
    engine::Color clear = cam ? cam->backgroundColor : engine::Color(0.1f, 0.1f, 0.1f, 1.0f);
    engine::RenderSoftware(list, engine::Textures(), target, clear);
    return engine::SavePng(file, target, &error);
}

}  // namespace headless
