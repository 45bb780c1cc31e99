#pragma once

#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Renderer;
class SpriteMask;
class TextureStore;

// Registry of what is drawn, and the pass that turns it into a draw list.
class RenderWorld {
  public:
    static RenderWorld& Get();

    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<SpriteMask*> masks;

    // Leaves out (and cuts) what lies outside the view; off draws everything handed in (for
    // measuring what that saves).
    bool cullToView = true;

    // Fills `list` with the frame seen by the main camera, for a target of w x h pixels.
    // Overlay passes (the screen-space interface) are appended by their own modules.
    void BuildDrawList(DrawList& list, int width, int height);

    // Extra passes drawn after the world, in order (the interface layer registers one).
    struct OverlayPass {
        virtual ~OverlayPass() = default;
        virtual void Draw(DrawList& list, int width, int height) = 0;
    };
    std::vector<OverlayPass*> overlays;

  private:
    std::vector<const Renderer*> visible_;
};

}  // namespace engine
