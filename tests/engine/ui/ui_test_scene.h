#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_element.h"

namespace uitest {

// Counts the lines it is asked to rasterise; each glyph is half the pixel size wide.
class CountingFont : public engine::FontRasterizer {
  public:
    bool RenderText(const std::string& utf8, int pixelSize, bool, engine::Image& out) override {
        ++calls;
        lastPixelSize = pixelSize;
        out.Resize(static_cast<int>(utf8.size()) * pixelSize / 2 + 1, pixelSize);
        return true;
    }
    int calls = 0;
    int lastPixelSize = 0;
};

// A runtime with a 1920 x 1080 screen and one scene built by `build`.
struct UiWorld {
    engine::Runtime rt;

    explicit UiWorld(std::function<void()> build, int width = 1920, int height = 1080) {
        rt.SetScreenSize(width, height);
        rt.RegisterScene("S", [build](engine::Scene&) { build(); });
        rt.LoadSceneNow("S");
    }
    void Frame(const engine::InputFrame& input = {}) { rt.Frame(1.0 / 60, input); }
};

inline engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::SceneObject* o = engine::Runtime::Current().CreateObject(name);
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return o;
}

// An element under `parent` anchored at `anchor` (pivot the same), offset and sized in interface units.
inline engine::UiElement* MakeElement(const std::string& name, engine::SceneObject* parent,
                                      engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
    engine::SceneObject* o = engine::Runtime::Current().CreateObject(name, parent);
    auto* e = o->AddComponent<engine::UiElement>();
    e->SetAnchor(anchor);
    e->pivot = anchor;
    e->anchoredPosition = offset;
    e->sizeDelta = size;
    return e;
}

inline engine::InputFrame TouchAt(int finger, engine::Vec2 p, engine::TouchPhase phase) {
    engine::InputFrame f;
    f.touches.push_back({finger, p, {}, phase});
    return f;
}

}  // namespace uitest
