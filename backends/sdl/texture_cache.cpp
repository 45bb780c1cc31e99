/*
 * Keeps a slot with an SDL texture per store id and decides when pixels move to the renderer. Two
 * paths share slots_: Pump sends pictures in slices of rows under a byte budget, while Get uploads
 * other textures whole on demand and, for pictures, only hands out finished ones. Both compare the
 * slot's version with the store's to notice new pixels, and both report a finished upload through
 * MarkUploaded. Pump has to run before drawing, as Get returns null for an incomplete picture.
 */
#include "backends/sdl/texture_cache.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace sdlapp {

// Growing slots_ can move its elements, so a returned reference holds only until a call with a
// larger id.
TextureCache::Slot& TextureCache::SlotOf(engine::TextureId id) {
    if (id >= slots_.size()) slots_.resize(id + 1);
    return slots_[id];
}

void TextureCache::Forget(Slot& slot) {
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot = Slot{};
}

void TextureCache::Pump(engine::TextureStore& store, std::size_t budgetBytes) {
    store.TakeReleased(released_);
    // An id past the end has no slot and so no texture to free. Forgetting resets the slot's
    // version to 0, so a later nonzero version under the same id starts over.
    for (engine::TextureId id : released_)
        if (id < slots_.size()) Forget(slots_[id]);
    std::size_t spent = 0;
    for (engine::TextureId id = 1; id <= store.Count() && spent < budgetBytes; ++id) {
        const engine::TextureStore::Entry* e = store.Get(id);
        if (!e->picture || !e->ready || e->uploadedVersion == e->version || e->image.Empty()) continue;
        Slot& slot = SlotOf(id);
        if (slot.version != e->version) {
            // A new picture (or new pixels): start over from its first row.
            slot.version = e->version;
            slot.rowsDone = 0;
            slot.failed = !MakeTexture(slot, id, *e);
        }
        // A failed page is skipped, without another log line, until its version changes.
        if (slot.failed) continue;
        const std::size_t rowBytes = static_cast<std::size_t>(e->image.width) * 4;
        // With rows of 4096 bytes and 10000 bytes left, 2 rows go; with 1808 left the division
        // gives 0 and one row still goes, so a wide page keeps advancing.
        int rows = static_cast<int>(std::max<std::size_t>(1, (budgetBytes - spent) / rowBytes));
        rows = std::min(rows, e->image.height - slot.rowsDone);
        SDL_Rect rect{0, slot.rowsDone, e->image.width, rows};
        if (SDL_UpdateTexture(slot.texture, &rect, e->image.At(0, slot.rowsDone),
                              static_cast<int>(rowBytes)) != 0) {
            engine::Log::Error("cannot upload texture " + std::to_string(id) + " '" + e->name +
                               "': " + SDL_GetError());
            slot.failed = true;
            continue;
        }
        slot.rowsDone += rows;
        spent += rowBytes * static_cast<std::size_t>(rows);
        if (slot.rowsDone >= e->image.height) store.MarkUploaded(id, e->version);  // drops the store's copy
    }
}

SDL_Texture* TextureCache::Get(engine::TextureStore& store, engine::TextureId id) {
    if (id == engine::kNoTexture) return nullptr;
    Slot& slot = SlotOf(id);
    const engine::TextureStore::Entry* entry = store.Get(id);
    if (!entry) {
        if (!slot.failed)
            engine::Log::Error("texture " + std::to_string(id) + " is not in the texture store");
        slot.failed = true;
        return nullptr;
    }
    if (entry->picture) {
        // Pages are drawn only once Pump has uploaded all of them (until then they are behind the
        // loading cover).
        return entry->ready && entry->uploadedVersion == entry->version && !slot.failed ? slot.texture
                                                                                        : nullptr;
    }
    if (slot.version < entry->version) {
        // Recorded before the upload, so a failure is not retried at each draw but waits for a
        // newer version.
        slot.version = entry->version;
        slot.failed = !Upload(slot, id, *entry);
        if (!slot.failed) store.MarkUploaded(id, entry->version);
    }
    return slot.failed ? nullptr : slot.texture;
}

bool TextureCache::MakeTexture(Slot& slot, engine::TextureId id, const engine::TextureStore::Entry& entry) {
    const engine::Image& image = entry.image;
    // An SDL texture's size is fixed at creation, so a change of size needs a new one; updates of
    // the same size reuse it.
    if (slot.texture && (slot.width != image.width || slot.height != image.height)) {
        SDL_DestroyTexture(slot.texture);
        slot.texture = nullptr;
    }
    if (!slot.texture) {
        slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         image.width, image.height);
        if (!slot.texture) {
            engine::Log::Error("cannot upload texture " + std::to_string(id) + " '" + entry.name + "' (" +
                               std::to_string(image.width) + "x" + std::to_string(image.height) +
                               "): " + SDL_GetError());
            return false;
        }
        slot.width = image.width;
        slot.height = image.height;
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
    }
    return true;
}

bool TextureCache::Upload(Slot& slot, engine::TextureId id, const engine::TextureStore::Entry& entry) {
    const engine::Image& image = entry.image;
    // SDL_UpdateTexture gets no buffer length and reads height rows of width * 4 bytes, so a short
    // buffer is refused here. The cast makes the product a size_t, which large pictures need.
    if (image.Empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
        engine::Log::Error("cannot upload texture " + std::to_string(id) + " '" + entry.name + "' (" +
                           std::to_string(image.width) + "x" + std::to_string(image.height) +
                           "): the picture is empty");
        return false;
    }
    if (!MakeTexture(slot, id, entry)) return false;
    if (SDL_UpdateTexture(slot.texture, nullptr, image.pixels.data(), image.width * 4) != 0) {
        engine::Log::Error("cannot upload texture " + std::to_string(id) + " '" + entry.name +
                           "': " + SDL_GetError());
        return false;
    }
    return true;
}

// The store is not told: a picture it still counts as uploaded is passed over by Pump, and Get
// returns null for it.
void TextureCache::Clear() {
    for (Slot& s : slots_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    slots_.clear();
}

}  // namespace sdlapp
