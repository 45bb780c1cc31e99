#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/sprite.h"
#include "engine/render/texture_store.h"

namespace engine {

// Every sprite of the game's picture atlases, by name. An atlas folder holds index.json (written
// by tools/atlas_pack) and the page pictures it names; each page becomes one texture of the store.
//
// Pages are decoded when a sprite on them is first asked for (a scene asks while it is built), so
// start-up stays quick and pages no scene uses take no memory; PreloadAll decodes them all now.
// Until then a page's texture is an empty picture. The texture store must outlive the library.
//
// Loading never stops at a bad file: a missing or unreadable page, or a sprite entry that does not
// fit its page, is logged with the file's name and skipped, and the rest is loaded. A page whose
// header reads but whose pixels do not is logged when first used and drawn fully transparent.
// Sprites live as long as the library, so callers may keep the pointers Find returns.
class SpriteLibrary {
  public:
    static constexpr const char* kIndexFileName = "index.json";

    // Adds the sprites of one atlas folder. True when everything in it checked out; otherwise
    // false, with what went wrong in *error (when given) and in the log, and whatever could be read
    // kept. A name already known keeps its first sprite.
    bool LoadFolder(const std::string& atlasDir, TextureStore& textures, std::string* error = nullptr);
    // The same from the index file's text (its pages are looked for in `atlasDir`).
    bool LoadIndexText(const std::string& indexText, const std::string& atlasDir, TextureStore& textures,
                       std::string* error = nullptr);

    // The sprite of that name (its page decoded), or nullptr. A missing name is logged once
    // ("Sprite not found: <name>").
    const Sprite* Find(std::string_view name) const;
    // Same, without logging (for optional pictures).
    const Sprite* TryFind(std::string_view name) const;

    // Decodes every page not decoded yet (for a loading screen that wants no later pauses).
    void PreloadAll() const;

    std::size_t Count() const { return byName_.size(); }
    std::size_t PageCount() const { return pages_.size(); }
    std::size_t DecodedPageCount() const;

  private:
    struct Page {
        std::string path;
        TextureStore* textures = nullptr;
        TextureId texture = kNoTexture;
        int width = 0;
        int height = 0;
        bool decoded = false;
    };
    struct Entry {
        std::unique_ptr<Sprite> sprite;
        std::size_t page = 0;
    };
    void AddEntry(const nlohmann::json& entry,
                  const std::unordered_map<std::string, std::size_t>& pagesByName,
                  const std::string& indexPath, std::string& problems);
    void Decode(std::size_t page) const;

    std::vector<Entry> entries_;
    mutable std::vector<Page> pages_;
    std::map<std::string, std::size_t, std::less<>> byName_;  // index into entries_
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
