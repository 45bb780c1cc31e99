#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

// Owns every picture the engine draws from. Backends upload a texture the first time they see its
// id and again whenever its version grows (text textures are rewritten when their text changes).
class TextureStore {
  public:
    struct Entry {
        std::string name;
        Image image;
        std::uint32_t version = 1;
    };

    TextureId Add(std::string name, Image image) {
        entries_.push_back(std::make_unique<Entry>(Entry{std::move(name), std::move(image), 1}));
        TextureId id = static_cast<TextureId>(entries_.size());
        byName_[entries_.back()->name] = id;
        return id;
    }
    void Replace(TextureId id, Image image) {
        Entry* e = Get(id);
        if (!e) return;
        e->image = std::move(image);
        ++e->version;
    }
    // Copies into the texture's own buffer, reusing its memory when the size is unchanged.
    void Update(TextureId id, const Image& image) {
        Entry* e = Get(id);
        if (!e) return;
        e->image.width = image.width;
        e->image.height = image.height;
        e->image.pixels.assign(image.pixels.begin(), image.pixels.end());
        ++e->version;
    }
    Entry* Get(TextureId id) {
        return id == kNoTexture || id > entries_.size() ? nullptr : entries_[id - 1].get();
    }
    const Entry* Get(TextureId id) const {
        return id == kNoTexture || id > entries_.size() ? nullptr : entries_[id - 1].get();
    }
    TextureId Find(const std::string& name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? kNoTexture : it->second;
    }
    std::size_t Count() const { return entries_.size(); }

  private:
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::string, TextureId> byName_;
};

}  // namespace engine
