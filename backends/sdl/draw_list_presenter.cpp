/*
 * Converts a frame's vertices to SDL's format once, then walks the commands in list order, setting
 * the clip each one needs and submitting its triangles. Draw fills vertices_ before any
 * DrawCommand call, since DrawCommand reads that shared array and reuses indices_ as scratch
 * space. Textures come from the cache, which is pumped first with the per-frame upload budget. The
 * renderer's clip rectangle is cleared again before Draw returns.
 */
#include "backends/sdl/draw_list_presenter.h"

#include <algorithm>
#include <string>

#include "backends/sdl/clip_bands.h"
#include "engine/core/log.h"

namespace sdlapp {
namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

DrawListPresenter::DrawListPresenter(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    vertices_.reserve(4096);
    indices_.reserve(8192);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void DrawListPresenter::Draw(const engine::DrawList& list, engine::TextureStore& store, int width,
                             int height) {
    textures_.Pump(store, kUploadBudgetBytes);
    vertices_.resize(list.vertices.size());
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
        const engine::DrawVertex& v = list.vertices[i];
        vertices_[i] = {{v.position.x, v.position.y},
                        {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                        {v.uv.x, v.uv.y}};
    }
    // Tracks whether this call left a clip rectangle on the renderer, so unclipped commands reset
    // it only when needed.
    bool clipped = false;
    for (const engine::DrawCommand& c : list.commands) {
        // An empty command has no idx[0] for DrawCommand to read, and a range past the end of the
        // list would read outside it.
        if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices.size()) continue;
        SDL_Texture* texture = textures_.Get(store, c.texture);
        if (c.texture != engine::kNoTexture && !texture) continue;  // logged by the cache
        switch (c.clipMode) {
            case engine::ClipMode::None:
                if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
                clipped = false;
                DrawCommand(c, texture, list);
                break;
            case engine::ClipMode::Inside: {
                PixelRect in = ClipToPixels(c.clipRect, width, height);
                if (in.Empty()) break;
                SDL_Rect r = ToSdl(in);
                SDL_RenderSetClipRect(renderer_, &r);
                clipped = true;
                DrawCommand(c, texture, list);
                break;
            }
            case engine::ClipMode::Outside: {
                PixelRect bands[4];
                // The bands do not overlap, so translucent pixels blend once. On a 100x50 target,
                // a 30x20 clip at (20,10) gives columns 0-19 and 50-99 at full height, then rows
                // 0-9 and 30-49 between them.
                int n = OutsideBands(c.clipRect, width, height, bands);
                for (int i = 0; i < n; ++i) {
                    SDL_Rect r = ToSdl(bands[i]);
                    SDL_RenderSetClipRect(renderer_, &r);
                    clipped = true;
                    DrawCommand(c, texture, list);
                }
                break;
            }
        }
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawListPresenter::DrawCommand(const engine::DrawCommand& c, SDL_Texture* texture,
                                    const engine::DrawList& list) {
    // Hand SDL only the vertices this command uses, with its indices rebased onto them.
    const std::uint32_t* idx = list.indices.data() + c.firstIndex;
    // Indices 10, 12, 11 give lo 10 and hi 12: three vertices are passed, with indices 0, 2, 1.
    std::uint32_t lo = idx[0], hi = idx[0];
    for (std::uint32_t i = 1; i < c.indexCount; ++i) {
        lo = std::min(lo, idx[i]);
        hi = std::max(hi, idx[i]);
    }
    if (hi >= vertices_.size()) return;
    indices_.resize(c.indexCount);
    for (std::uint32_t i = 0; i < c.indexCount; ++i) indices_[i] = static_cast<int>(idx[i] - lo);
    const SDL_Vertex* vertices = vertices_.data() + lo;
    int vertexCount = static_cast<int>(hi - lo + 1);
    const int* indices = indices_.data();
    int indexCount = static_cast<int>(c.indexCount);
    int width = 0, height = 0;
    // When Split returns false, the rebased arrays are drawn unchanged.
    if (software_ && texture && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0 &&
        split_.Split(vertices, vertexCount, indices, indexCount, width, height)) {
        vertices = split_.Vertices().data();
        vertexCount = static_cast<int>(split_.Vertices().size());
        indices = split_.Indices().data();
        indexCount = static_cast<int>(split_.Indices().size());
    }
    // Only the first failure is logged, so a lasting one does not fill the log every frame.
    if (SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount) != 0 &&
        !reportedFailure_) {
        engine::Log::Error(std::string("drawing failed: ") + SDL_GetError());
        reportedFailure_ = true;
    }
}

}  // namespace sdlapp
