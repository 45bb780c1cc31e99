#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/texture_store.h"

namespace sdlapp {

// The renderer's copies of the texture store's pictures: uploaded the first time an id is drawn
// and again whenever the store's version of it grows.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture to draw `id` with, or null when the store has no usable picture for it
    // (each such failure is logged once).
    SDL_Texture* Get(const engine::TextureStore& store, engine::TextureId id);
    void Clear();

  private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;  // the store's version last uploaded (or last failed)
        int width = 0;
        int height = 0;
        bool failed = false;
    };
    bool Upload(Slot& slot, engine::TextureId id, const engine::TextureStore::Entry& entry);

    SDL_Renderer* renderer_;
    std::vector<Slot> slots_;  // index = texture id
};

}  // namespace sdlapp
