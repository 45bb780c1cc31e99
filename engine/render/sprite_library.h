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

#include "engine/render/picture_loader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_store.h"

namespace engine {

// Every sprite of the game's picture atlases, by name. An atlas folder holds index.json (written
// by tools/atlas_pack) and the page pictures it names; each page becomes one picture of the store.
// A sprite's place, size and pivot are known from the index alone, so scenes can be built before
// its page has pixels; sprites live as long as the library, so callers may keep the pointers.
//
// Pages belong to scenes (the index says which; assets/art/scenes.json is the source). The library
// holds the pages that the loaded scenes need: SetLoadedScenes frees the pixels of pages no loaded
// scene needs and starts decoding the ones that are missing; the pages of a kept scene stay once
// it has loaded. Decoding happens at once, or on a loading thread after SetBackgroundLoading
// (then Poll collects the results and PagesReady says when everything has arrived). A page that
// no scene claims (an index without scene lists) is decoded the first time one of its sprites is
// asked for and kept.
//
// Asking for a sprite whose page no loaded scene needs still works: the page is decoded at once
// for the active scene. When the scene lists know the active scene, an error names the sprite and
// the scenes, because the scene's list of pictures is missing it (the game's tests look for it).
//
// Loading never stops at a bad file: a missing or unreadable index or page, or a sprite entry that
// does not fit its page, is logged with the file's name and skipped. A page whose pixels cannot be
// read when it is needed is logged and its sprites show a placeholder colour instead.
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

    // The sprite of that name, or nullptr. A missing name is logged once ("Sprite not found: <name>").
    const Sprite* Find(std::string_view name) const;
    // Same, without logging (for optional pictures).
    const Sprite* TryFind(std::string_view name) const;

    // Something draws this picture and it has no pixels: a page that a loaded scene loads on
    // request is fetched now.
    void Wanted(TextureId texture);

    // The scenes now loaded, active one last (only its name is used for stray requests).
    void SetLoadedScenes(const std::vector<std::string>& scenes, const std::string& active);
    void SetBackgroundLoading(bool on) { loader_.SetBackground(on); }
    // Takes in finished decodes; call once per frame while loading in the background.
    void Poll();
    // Every page the loaded scenes need can be drawn now (or has failed and shows the placeholder).
    bool PagesReady() const;
    // The files of the pages the loaded scenes still wait for (for diagnostics).
    std::vector<std::string> PendingPages() const;

    // Decodes every page not decoded yet, at once.
    void PreloadAll() const;

    std::size_t Count() const { return byName_.size(); }
    std::size_t PageCount() const { return pages_.size(); }
    std::size_t DecodedPageCount() const;
    // Bytes of pixels the held pages take once decoded (width x height x 4 each).
    std::size_t ResidentBytes() const;
    // True when the scene lists name this scene.
    bool KnowsScene(const std::string& scene) const { return scenes_.count(scene) != 0; }
    // The scenes that need the page of this sprite (empty when none or unknown).
    std::vector<std::string> ScenesOf(std::string_view sprite) const;

    // The colour that sprites of an unreadable page show.
    static constexpr std::uint32_t kPlaceholderRgba = 0xd17bd6ff;

  private:
    enum class PageState { Unloaded, Loading, Resident, Failed };
    struct Page {
        std::string path;
        TextureStore* textures = nullptr;
        TextureId texture = kNoTexture;
        int width = 0;
        int height = 0;
        std::vector<std::string> scenes;     // empty: not managed by scene, loaded on first use
        std::vector<std::string> onRequest;  // scenes that load it once they draw it
        std::vector<std::string> askedBy;    // loaded scenes that have drawn it
        bool keep = false;
        PageState state = PageState::Unloaded;
        bool needed = false;
        std::string strayScene;  // a scene that asked for it without listing it
    };
    struct Entry {
        std::unique_ptr<Sprite> sprite;
        std::size_t page = 0;
        std::vector<std::size_t> morePages;  // of its other parts (a picture in tiles)
    };
    void AddEntry(const nlohmann::json& entry,
                  const std::unordered_map<std::string, std::size_t>& pagesByName,
                  const std::string& indexPath, std::string& problems);
    void Request(std::size_t page) const;
    void Release(std::size_t page) const;
    void Place(std::size_t page, Image image, bool ok, const std::string& error) const;
    void EnsureForRequest(std::size_t page, std::string_view sprite) const;
    bool LoadedOnRequest(const Page& page) const;
    void Collect() const;

    std::vector<Entry> entries_;
    mutable std::vector<Page> pages_;
    std::map<std::string, std::size_t, std::less<>> byName_;  // index into entries_
    std::map<std::string, bool> scenes_;                      // scene -> keep
    std::unordered_map<TextureId, std::size_t> pageByTexture_;
    std::set<std::string> keptLoaded_;  // kept scenes that have loaded
    std::vector<std::string> loaded_;
    std::string active_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
    mutable PictureLoader loader_;
    mutable std::vector<PictureLoader::Result> results_;
};

}  // namespace engine
