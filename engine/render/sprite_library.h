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
// Loading never stops at a bad file: a missing or unreadable page, or a sprite entry that does not
// fit its page, is logged with the file's name and skipped, and the rest is loaded. Sprites live as
// long as the library, so callers may keep the pointers Find returns.
class SpriteLibrary {
  public:
    // Adds the sprites of one atlas folder. True when everything in it loaded; otherwise false,
    // with what went wrong in *error (when given) and in the log, and whatever could be read kept.
    // A name already known keeps its first sprite.
    bool LoadFolder(const std::string& atlasDir, TextureStore& textures, std::string* error = nullptr);

    // The sprite of that name, or nullptr. A missing name is logged once ("Sprite not found: <name>").
    const Sprite* Find(std::string_view name) const;
    // Same, without logging (for optional pictures).
    const Sprite* TryFind(std::string_view name) const;

    std::size_t Count() const { return byName_.size(); }

  private:
    struct PageInfo {
        TextureId texture = kNoTexture;
        int width = 0;
        int height = 0;
    };
    void AddEntry(const nlohmann::json& entry, const std::unordered_map<std::string, PageInfo>& pages,
                  const std::string& indexPath, std::string& problems);

    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, const Sprite*, std::less<>> byName_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
