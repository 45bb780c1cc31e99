#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/render_world.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class SceneObject;

// The per-runtime interface registry: canvases, event systems, the one overlay pass that draws all
// canvases over the world (then the developer labels), pointer hits and recycled text textures.
class UiSystem : public RenderWorld::OverlayPass {
  public:
    static UiSystem& Get();
    UiSystem();

    // Draws the visible canvases in order, then this frame's developer labels.
    void Draw(DrawList& list, int width, int height) override;

    // Top-most raycast target under a screen point (bottom-left origin), or null; for the current
    // screen size, or a given one.
    Graphic* Raycast(Vec2 screenPoint);
    Graphic* Raycast(Vec2 screenPoint, int screenWidth, int screenHeight);

    // Visible canvases, lowest sortingOrder first (the earlier created first on ties).
    const std::vector<Canvas*>& CanvasesInDrawOrder();

    // Safe area in screen pixels (bottom-left origin): the whole screen unless overridden (tests,
    // or a backend that knows of notches).
    Rect SafeArea() const;
    void SetSafeArea(std::optional<Rect> area) { safeArea_ = area; }

    // Texture ids for rasterised text, reused after release.
    std::uint32_t AcquireTexture(Image image);
    void ReleaseTexture(std::uint32_t id);

    // Developer labels of the current frame.
    void AddLabel(Rect rect, const std::string& text, int fontSize);

    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;

  private:
    struct CachedLabel {
        std::string text;
        int fontSize = 0;
        std::uint32_t texture = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };
    struct Label {
        Rect rect;
        int cacheIndex = -1;
    };
    int FindOrRasteriseLabel(const std::string& text, int fontSize, std::uint64_t frame);
    void DrawLabels(DrawList& list, int width, int height);

    std::vector<Canvas*> order_;
    std::vector<std::uint32_t> freeTextures_;
    std::optional<Rect> safeArea_;
    std::vector<CachedLabel> labelCache_;
    std::vector<Label> labels_;
    std::uint64_t labelFrame_ = 0;
};

}  // namespace engine
