#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture_store.h"

namespace webapp {

// Draws the engine's draw list with WebGL 2 (WebGL 1 where that is all there is): one buffer
// upload of the frame's vertices and indices, one draw call per command (up to four for a command
// clipped to the outside of a rectangle), straight-alpha blending, vertex colours clamped in the
// shader. Textures are uploaded the first time an id is drawn and again when its version grows.
class WebGlPresenter {
  public:
    WebGlPresenter() = default;
    ~WebGlPresenter();
    WebGlPresenter(const WebGlPresenter&) = delete;
    WebGlPresenter& operator=(const WebGlPresenter&) = delete;

    // Makes the context on "#canvas"; false (logged) when the browser has no WebGL.
    bool Open();
    int Version() const { return version_; }
    // Pictures (atlas pages) are uploaded as soon as they have pixels, a slice of rows per frame
    // (kUploadBudgetBytes), and then keep their pixels only on the GPU (the store drops its copy);
    // released pictures lose their textures. Other textures are uploaded when drawn. A lost WebGL
    // context therefore starts the page again (the saved data is kept), which brings them all back.
    void Draw(const engine::DrawList& list, engine::TextureStore& store, int width, int height,
              engine::Color background);
    static constexpr std::size_t kUploadBudgetBytes = 4u << 20;

  private:
    struct Slot {
        unsigned texture = 0;
        std::uint32_t version = 0;
        int rowsDone = 0;  // of a picture being uploaded in slices
        bool failed = false;
    };
    void Pump(engine::TextureStore& store);
    unsigned Texture(engine::TextureStore& store, engine::TextureId id);
    void Forget(Slot& slot);
    void DrawCommand(const engine::DrawCommand& c, int width, int height);

    int context_ = 0;
    int version_ = 0;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned white_ = 0;  // 1x1 texture for untextured triangles
    int viewportUniform_ = -1;
    std::vector<Slot> slots_;  // index = texture id
    std::vector<engine::TextureId> released_;
};

}  // namespace webapp
