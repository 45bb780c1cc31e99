#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

// Owns every picture the engine draws from. Backends upload a texture the first time they see its
// id and again whenever its version grows (text textures are rewritten when their text changes).
//
// Pictures (atlas pages) come and go with the scenes that need them: a page starts empty, gets its
// pixels when decoded and loses them when released (its version grows each time). A backend that
// keeps its own copy (the window's renderer) says so with SetBackendUploads; it uploads pictures
// in slices, marks them uploaded, drops the store's copy of the pixels, and forgets the textures
// of released pictures (TakeReleased). The headless software renderer draws from the store's
// pixels, so there they stay.
class TextureStore {
  public:
    struct Entry {
        std::string name;
        Image image;
        std::uint32_t version = 1;
        bool picture = false;               // an atlas page, loaded and released by scene
        bool ready = true;                  // has pixels (or had them until a backend took its copy)
        std::uint32_t uploadedVersion = 0;  // the version a backend that uploads has fully taken
    };

    TextureId Add(std::string name, Image image) {
        entries_.push_back(std::make_unique<Entry>(Entry{std::move(name), std::move(image), 1}));
        TextureId id = static_cast<TextureId>(entries_.size());
        byName_[entries_.back()->name] = id;
        return id;
    }
    // A picture without pixels yet (see SetPixels).
    TextureId AddPicture(std::string name) {
        TextureId id = Add(std::move(name), Image{});
        Entry* e = Get(id);
        e->picture = true;
        e->ready = false;
        return id;
    }
    void Replace(TextureId id, Image image) {
        Entry* e = Get(id);
        if (!e) return;
        e->image = std::move(image);
        e->ready = true;
        ++e->version;
    }
    // A picture's decoded pixels.
    void SetPixels(TextureId id, Image image) { Replace(id, std::move(image)); }
    // Frees a picture's pixels here and, through TakeReleased, in the backend.
    void Release(TextureId id) {
        Entry* e = Get(id);
        if (!e || (!e->ready && e->image.Empty())) return;
        e->image = Image{};
        e->ready = false;
        ++e->version;
        released_.push_back(id);
    }
    // Copies into the texture's own buffer, reusing its memory when the size is unchanged.
    void Update(TextureId id, const Image& image) {
        Entry* e = Get(id);
        if (!e) return;
        e->image.width = image.width;
        e->image.height = image.height;
        e->image.pixels.assign(image.pixels.begin(), image.pixels.end());
        e->ready = true;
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

    // --- for backends that keep their own copy of the pictures ---
    void SetBackendUploads(bool on) { backendUploads_ = on; }
    bool BackendUploads() const { return backendUploads_; }
    // The backend has the whole of `version`; the store's pixels of a picture are dropped.
    void MarkUploaded(TextureId id, std::uint32_t version) {
        Entry* e = Get(id);
        if (!e || e->version != version) return;
        e->uploadedVersion = version;
        if (e->picture) e->image = Image{};
    }
    // The backend lost its textures (a graphics device reset): pictures it had taken need their
    // pixels again, so they count as not loaded until decoded anew.
    void LoseUploads() {
        for (auto& e : entries_)
            if (e->picture && e->ready && e->image.Empty()) {
                e->ready = false;
                ++e->version;
            }
    }
    // Ids released since the last call (their textures can go).
    void TakeReleased(std::vector<TextureId>& out) {
        out.swap(released_);
        released_.clear();
    }

    // Called when something draws a picture that has no pixels (the sprite library then loads a
    // page that its scene loads on request). Pictures with pixels cost only the check.
    void Want(TextureId id) {
        const Entry* e = Get(id);
        if (e && e->picture && !e->ready && onWanted_) onWanted_(id);
    }
    void SetWantedHandler(std::function<void(TextureId)> handler) { onWanted_ = std::move(handler); }

    // A picture that can be drawn now: it has pixels and, where the backend uploads, it has them.
    bool Resident(TextureId id) const {
        const Entry* e = Get(id);
        return e && e->ready && (!backendUploads_ || e->uploadedVersion == e->version);
    }

  private:
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::string, TextureId> byName_;
    std::vector<TextureId> released_;
    bool backendUploads_ = false;
    std::function<void(TextureId)> onWanted_;
};

}  // namespace engine
