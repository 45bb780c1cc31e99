#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/texture_store.h"

namespace sdlapp {

// The renderer's copies of the texture store's pictures. Text and video textures are uploaded
// whole the first time an id is drawn and again whenever the store's version of it grows. Atlas
// pages are uploaded by Pump, a slice of rows per frame, and the store's pixels are dropped once
// the renderer has them all; a page released by the store loses its texture too.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) { released_.reserve(64); }
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Once per frame before drawing: frees the textures of released pages and uploads pages, at
    // most `budgetBytes` of pixels (whole rows; at least one row of one page).
    void Pump(engine::TextureStore& store, std::size_t budgetBytes);
    // The texture to draw `id` with, or null when the store has no usable picture for it yet
    // (each real failure is logged once).
    SDL_Texture* Get(engine::TextureStore& store, engine::TextureId id);
    void Clear();

  private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;  // the store's version last uploaded (or last failed)
        int width = 0;
        int height = 0;
        int rowsDone = 0;  // of a page being uploaded in slices
        bool failed = false;
    };
    Slot& SlotOf(engine::TextureId id);
    bool Upload(Slot& slot, engine::TextureId id, const engine::TextureStore::Entry& entry);
    bool MakeTexture(Slot& slot, engine::TextureId id, const engine::TextureStore::Entry& entry);
    void Forget(Slot& slot);

    SDL_Renderer* renderer_;
    std::vector<Slot> slots_;  // index = texture id
    std::vector<engine::TextureId> released_;
};

}  // namespace sdlapp
