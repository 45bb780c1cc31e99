#pragma once

#include <SDL.h>

#include <vector>

#include "backends/sdl/software_triangle_split.h"
#include "backends/sdl/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture_store.h"

namespace sdlapp {

// Draws the engine's draw list with SDL_RenderGeometry: one call per command (up to four for a
// command clipped to the outside of a rectangle), straight-alpha blending, vertex colours clamped.
// On SDL's software renderer, textured triangles too large for its filler are drawn in pieces.
class DrawListPresenter {
  public:
    explicit DrawListPresenter(SDL_Renderer* renderer);

    // Pixels of atlas pages uploaded per frame at most, so a scene's pictures arrive over a few
    // frames behind the loading cover instead of stalling one.
    static constexpr std::size_t kUploadBudgetBytes = 4u << 20;

    // Draws onto the current target of width x height pixels (the screen is cleared beforehand).
    void Draw(const engine::DrawList& list, engine::TextureStore& store, int width, int height);
    // After the graphics device was lost (SDL_RENDER_DEVICE_RESET): every texture is uploaded again.
    void ForgetTextures() { textures_.Clear(); }

  private:
    void DrawCommand(const engine::DrawCommand& command, SDL_Texture* texture, const engine::DrawList& list);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    std::vector<SDL_Vertex> vertices_;  // the list's vertices in SDL's form, kept between frames
    std::vector<int> indices_;          // one command's indices, rebased onto its first vertex
    bool software_ = false;             // SDL's software renderer: see SoftwareTriangleSplit
    SoftwareTriangleSplit split_;
    bool reportedFailure_ = false;
};

}  // namespace sdlapp
