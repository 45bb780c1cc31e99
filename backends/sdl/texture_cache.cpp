#include "backends/sdl/texture_cache.h"

#include <string>

#include "engine/core/log.h"

namespace sdlapp {

SDL_Texture* TextureCache::Get(const engine::TextureStore& store, engine::TextureId id) {
    if (id == engine::kNoTexture) return nullptr;
    if (id >= slots_.size()) slots_.resize(id + 1);
    Slot& slot = slots_[id];
    const engine::TextureStore::Entry* entry = store.Get(id);
    if (!entry) {
        if (!slot.failed)
            engine::Log::Error("texture " + std::to_string(id) + " is not in the texture store");
        slot.failed = true;
        return nullptr;
    }
    if (slot.version < entry->version) {
        slot.version = entry->version;
        slot.failed = !Upload(slot, id, *entry);
    }
    return slot.failed ? nullptr : slot.texture;
}

bool TextureCache::Upload(Slot& slot, engine::TextureId id, const engine::TextureStore::Entry& entry) {
    const engine::Image& image = entry.image;
    auto fail = [&](const char* what) {
        engine::Log::Error("cannot upload texture " + std::to_string(id) + " '" + entry.name + "' (" +
                           std::to_string(image.width) + "x" + std::to_string(image.height) + "): " + what);
        return false;
    };
    if (image.Empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4)
        return fail("the picture is empty");
    if (slot.texture && (slot.width != image.width || slot.height != image.height)) {
        SDL_DestroyTexture(slot.texture);
        slot.texture = nullptr;
    }
    if (!slot.texture) {
        slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         image.width, image.height);
        if (!slot.texture) return fail(SDL_GetError());
        slot.width = image.width;
        slot.height = image.height;
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
    }
    if (SDL_UpdateTexture(slot.texture, nullptr, image.pixels.data(), image.width * 4) != 0)
        return fail(SDL_GetError());
    return true;
}

void TextureCache::Clear() {
    for (Slot& s : slots_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    slots_.clear();
}

}  // namespace sdlapp
