/*
 * Computes a canvas's scale and root placement from the screen size, and keeps the canvas
 * registered in UiSystem from Awake until OnDestroy.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/ui/ui_placement.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFor(int screenHeight) const {
    float ref = referenceResolution.y > 0.0f ? referenceResolution.y : 1080.0f;
    // A height of zero or less gives scale 1, so RootPlacement has no zero to divide by.
    return screenHeight > 0 ? static_cast<float>(screenHeight) / ref : 1.0f;
}

float Canvas::ScaleFactor() const {
    return ScaleFor(Runtime::Current().ScreenHeight());
}

UiPlacement Canvas::RootPlacement(int screenWidth, int screenHeight) const {
    float s = ScaleFor(screenHeight);
    UiPlacement p;
    // For a 1280 x 720 screen and reference height 1080, s is about 0.667 and the rect is 1920 x
    // 1080 units.
    p.rect = {0.0f, 0.0f, static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
    p.toScreen = {s, 0, 0, s, 0, 0};
    p.hitToScreen = p.toScreen;
    return p;
}

void Canvas::Describe(nlohmann::json& f) const {
    f["sortingOrder"] = sortingOrder;
    f["referenceResolution"] = {referenceResolution.x, referenceResolution.y};
    f["scale"] = ScaleFactor();
}

void Canvas::Awake() {
    UiSystem::Get().canvases.push_back(this);
}

void Canvas::OnDestroy() {
    std::erase(UiSystem::Get().canvases, this);
}

}  // namespace engine
