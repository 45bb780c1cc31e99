/*
 * Keeps a table of atlas pages and the sprites cut from them, and moves each page between
 * unloaded, loading, resident and failed. Reading an index registers pages with the texture store
 * by header size alone and then builds sprites that refer to them. Later, scene changes, draw
 * requests or name lookups cause a decode, and the outcome of each passes through Place, which
 * hands pixels or a placeholder to the store. Scene lists decide which pages are needed; without
 * any, a page is decoded on first lookup and stays. Lookups are const yet may load, so the page
 * table and loader are mutable.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <filesystem>

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/render/picture_decoder.h"

namespace engine {

namespace {

// Collects messages separated by "; ". The loaders treat an empty string as success, so every
// problem that should make them return false must pass through here.
void Report(std::string& problems, const std::string& text) {
    Log::Error(text);
    if (!problems.empty()) problems += "; ";
    problems += text;
}

// What the sprites of an unreadable page show: one flat, clearly foreign colour.
Image Placeholder() {
    // Two by two pixels can stand in for a page of any dimensions, because sprites address their
    // texture by fractions from 0 to 1.
    Image image;
    image.Resize(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            // The constant holds red in its highest byte, so 0xd17bd6ff is stored as d1, 7b, d6,
            // ff.
            std::uint8_t* p = image.At(x, y);
            p[0] = (SpriteLibrary::kPlaceholderRgba >> 24) & 0xff;
            p[1] = (SpriteLibrary::kPlaceholderRgba >> 16) & 0xff;
            p[2] = (SpriteLibrary::kPlaceholderRgba >> 8) & 0xff;
            p[3] = SpriteLibrary::kPlaceholderRgba & 0xff;
        }
    return image;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "" : ", ") + n;
    return all.empty() ? "none" : all;
}

// A page side from the index: a whole number of pixels the textures can have, else 0 (a damaged
// index must not overflow a conversion: 5e21 is a number but no int).
int PageSide(const nlohmann::json& page, const char* key) {
    auto it = page.find(key);
    if (it == page.end() || !it->is_number()) return 0;
    double v = it->get<double>();
    // The range is tested before the cast, and fractions are cut off: 2048.7 gives 2048, while 0.5
    // and 70000 both give 0.
    return v >= 1 && v <= 65536 ? static_cast<int>(v) : 0;
}

}  // namespace

// Handles only a failed read itself, leaving the library unchanged; after that LoadIndexText fills
// in *error.
bool SpriteLibrary::LoadFolder(const std::string& atlasDir, TextureStore& textures, std::string* error) {
    namespace fs = std::filesystem;
    using nlohmann::json;
    std::string problems;
    const fs::path dir(atlasDir);
    const std::string indexPath = (dir / kIndexFileName).string();

    std::string text, readError;
    if (!ReadTextFile(indexPath, text, &readError)) {
        Report(problems, "Sprite atlas index missing: " + readError);
        if (error) *error = problems;
        return false;
    }
    return LoadIndexText(text, atlasDir, textures, error);
}

// May be called again for further folders: pages, sprites and scenes are added to those already
// held. Pages must be registered before sprites, since AddEntry copies texture ids and sizes from
// them.
bool SpriteLibrary::LoadIndexText(const std::string& text, const std::string& atlasDir,
                                  TextureStore& textures, std::string* error) {
    namespace fs = std::filesystem;
    using nlohmann::json;
    std::string problems;
    const fs::path dir(atlasDir);
    const std::string indexPath = (dir / kIndexFileName).string();
    json index;
    // The tests rely on short-circuiting: each key is looked up only once the index is known to be
    // an object that contains it.
    if (!ParseJsonText(text, index) || !index.is_object() || !index.contains("pages") ||
        !index["pages"].is_array() || !index.contains("sprites") || !index["sprites"].is_array()) {
        Report(problems, "Sprite atlas index broken: " + indexPath);
        if (error) *error = problems;
        return false;
    }
    // A "keep" of the wrong type throws. Scenes read before it stay, and the pages and sprites are
    // still loaded.
    try {
        if (index.contains("scenes") && index["scenes"].is_object())
            for (auto& [scene, s] : index["scenes"].items())
                scenes_[scene] = s.is_object() && s.value("keep", false);
    } catch (const json::exception&) {
        Report(problems, "Sprite atlas scene lists broken in " + indexPath);
    }
    // Looks at the member, not at this index alone, so scene lists from an earlier folder also put
    // these pages under scene control.
    const bool byScene = !scenes_.empty();

    // Local to this call, so page names need to be distinct only within one index.
    std::unordered_map<std::string, std::size_t> pagesByName;
    for (const json& page : index["pages"]) {
        if (!page.is_object() || !page.contains("name") || !page["name"].is_string() ||
            (page.contains("file") && !page["file"].is_string())) {
            Report(problems, "Sprite atlas page without a name in " + indexPath);
            continue;
        }
        const std::string name = page["name"].get<std::string>();
        const std::string file = page.contains("file") ? page["file"].get<std::string>() : name + ".png";
        Page p;
        p.path = (dir / file).string();
        const int indexWidth = PageSide(page, "width"), indexHeight = PageSide(page, "height");
        // Only the header is read now; the pixels when a scene needs the page.
        int channels = 0;
        // A readable header overrides the size in the index. Sprite bounds and texture coordinates
        // are worked out from this size, and Place later holds the decoded picture to it.
        const bool readable =
            stbi_info(p.path.c_str(), &p.width, &p.height, &channels) && p.width > 0 && p.height > 0;
        if (!readable) {
            if (indexWidth <= 0 || indexHeight <= 0) {
                Report(problems, "Sprite atlas page unreadable: " + p.path);
                continue;
            }
            // The index knows its size: its sprites stay and show the placeholder.
            Report(problems, "Sprite atlas page unreadable: " + p.path + "; its sprites show a placeholder");
            p.width = indexWidth;
            p.height = indexHeight;
            // Failed is final: Request, Release and the lookups leave such a page alone, so the
            // placeholder set below stays.
            p.state = PageState::Failed;
        }
        if (byScene && page.contains("scenes") && page["scenes"].is_array())
            for (const json& s : page["scenes"])
                if (s.is_string()) p.scenes.push_back(s.get<std::string>());
        if (byScene && page.contains("onRequest") && page["onRequest"].is_array())
            for (const json& s : page["onRequest"])
                if (s.is_string()) p.onRequest.push_back(s.get<std::string>());
        p.keep = byScene && page.value("keep", false);
        // The page keeps the store's address for later loads and releases, so the store must
        // outlive their use.
        p.textures = &textures;
        // The id exists before any pixels do, which lets sprites carry it from the start.
        p.texture = textures.AddPicture("atlas:" + p.path);
        if (p.state == PageState::Failed) textures.SetPixels(p.texture, Placeholder());
        // Both maps record the index the page is about to get, so they must be filled before
        // push_back. Indices stay valid when the vector grows; pointers to pages would not.
        pagesByName[name] = pages_.size();
        pageByTexture_[p.texture] = pages_.size();
        pages_.push_back(std::move(p));
    }

    for (const json& entry : index["sprites"]) {
        // Caught per entry, so a field of the wrong type costs only that sprite. AddEntry
        // registers a sprite as its last step, so a throw leaves nothing half added.
        try {
            AddEntry(entry, pagesByName, indexPath, problems);
        } catch (const json::exception&) {
            Report(problems, "Sprite entry broken in " + indexPath);
        }
    }

    // Scenes already loaded (the library can be made after the first scene) get their pages.
    if (byScene && !loaded_.empty()) SetLoadedScenes(std::vector<std::string>(loaded_), std::string(active_));
    // Written on success too, replacing any old text with an empty string.
    if (error) *error = problems;
    return problems.empty();
}

// Builds the sprite completely before registering it, so every early return drops it whole.
void SpriteLibrary::AddEntry(const nlohmann::json& entry,
                             const std::unordered_map<std::string, std::size_t>& pagesByName,
                             const std::string& indexPath, std::string& problems) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) return;
    const std::string name = entry["name"].get<std::string>();
    auto pageIt = pagesByName.find(entry.value("page", std::string()));
    if (pageIt == pagesByName.end()) return;  // its page was already reported
    if (byName_.count(name)) return;
    const Page& page = pages_[pageIt->second];
    // A stored piece: its place in the page, and where it lies in the whole picture.
    auto piece = [&](const nlohmann::json& j, const Page& in, Rect& region, Vec2& at) {
        const float x = j.value("x", 0.0f), y = j.value("y", 0.0f);
        const float w = j.value("w", 0.0f), h = j.value("h", 0.0f);
        // Touching the page's edge is allowed: on a 1024 wide page, x 1000 with w 24 fits and w 25
        // does not. A missing w or h reads as 0 and is refused.
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > in.width || y + h > in.height) return false;
        region = Rect{x, y, w, h};
        if (j.contains("at") && j["at"].is_object())
            at = {j["at"].value("x", 0.0f), j["at"].value("y", 0.0f)};
        return true;
    };
    auto sprite = std::make_unique<Sprite>();
    if (!piece(entry, page, sprite->region, sprite->at)) {
        Report(problems, "Sprite '" + name + "' lies outside its page in " + indexPath);
        return;
    }
    sprite->name = name;
    sprite->texture = page.texture;
    sprite->textureWidth = page.width;
    sprite->textureHeight = page.height;
    // Unless both sides are positive, PixelSize uses the region's size instead.
    if (entry.contains("size") && entry["size"].is_object())
        sprite->size = {entry["size"].value("w", 0.0f), entry["size"].value("h", 0.0f)};
    std::vector<std::size_t> morePages;
    if (entry.contains("parts") && entry["parts"].is_array()) {
        for (const nlohmann::json& part : entry["parts"]) {
            auto partPage =
                part.is_object() ? pagesByName.find(part.value("page", std::string())) : pagesByName.end();
            SpritePart p;
            // One bad part rejects the entire sprite rather than leaving a hole in its picture.
            // The unknown page is tested first, because its iterator must not be dereferenced.
            if (partPage == pagesByName.end() || !piece(part, pages_[partPage->second], p.region, p.at)) {
                Report(problems, "A part of sprite '" + name + "' lies outside its page in " + indexPath);
                return;
            }
            const Page& in = pages_[partPage->second];
            p.texture = in.texture;
            p.textureWidth = in.width;
            p.textureHeight = in.height;
            sprite->moreParts.push_back(p);
            // Only pages other than the first are noted, so that TryFind can load them as well.
            // Two parts on one page list it twice, which costs only a repeated check.
            if (partPage->second != pageIt->second) morePages.push_back(partPage->second);
        }
    }
    if (entry.contains("pivot") && entry["pivot"].is_object()) {
        sprite->pivot.x = entry["pivot"].value("x", 0.5f);
        sprite->pivot.y = entry["pivot"].value("y", 0.5f);
    }
    const float ppu = entry.value("pixelsPerUnit", 100.0f);
    // SizeInUnits divides by this value, so zero and negative numbers fall back to the default.
    sprite->pixelsPerUnit = ppu > 0 ? ppu : 100.0f;
    byName_.emplace(name, entries_.size());
    // The entry owns its sprite through a pointer, so addresses handed out by Find survive growth
    // of the vector.
    entries_.push_back(Entry{std::move(sprite), pageIt->second, std::move(morePages)});
}

// Starts a decode only for an unloaded page, so callers may ask for pages already held or on their
// way. Without background loading the result is collected here instead of waiting for Poll.
void SpriteLibrary::Request(std::size_t index) const {
    Page& page = pages_[index];
    if (page.state != PageState::Unloaded) return;
    page.state = PageState::Loading;
    loader_.Request(index, page.path);
    if (!loader_.Background()) Collect();
}

// Gives up the pixels but keeps the texture id, so sprites stay valid and the page can be
// requested again.
void SpriteLibrary::Release(std::size_t index) const {
    Page& page = pages_[index];
    if (page.state == PageState::Failed) return;  // the placeholder is tiny; the file stays unread
    if (page.state == PageState::Loading) loader_.Cancel(index);
    page.state = PageState::Unloaded;
    page.textures->Release(page.texture);
}

// Ends every decode, whether from the loader or done directly. The page must be in the Loading
// state beforehand, or the result is dropped.
void SpriteLibrary::Place(std::size_t index, Image image, bool ok, const std::string& error) const {
    Page& page = pages_[index];
    if (page.state != PageState::Loading) return;  // released meanwhile
    // A picture of another size would put every sprite's texture coordinates in the wrong place,
    // so it counts as a failure even though it decoded.
    if (!ok || image.width != page.width || image.height != page.height) {
        Log::Error("Sprite atlas page unreadable: " + page.path + " (" +
                   (ok ? "its size differs from the index" : error) + "); its sprites show a placeholder");
        page.state = PageState::Failed;
        page.textures->SetPixels(page.texture, Placeholder());
        return;
    }
    page.state = PageState::Resident;
    page.textures->SetPixels(page.texture, std::move(image));
}

void SpriteLibrary::Collect() const {
    loader_.Collect(results_);
    for (PictureLoader::Result& r : results_) Place(r.key, std::move(r.image), r.ok, r.error);
    results_.clear();
}

void SpriteLibrary::Poll() {
    Collect();
    // Pictures whose backend copy was lost (a graphics device reset) are decoded again.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (p.needed && p.state == PageState::Resident && !p.textures->Get(p.texture)->ready) {
            // Request ignores a page in any other state, so it has to be marked unloaded first.
            p.state = PageState::Unloaded;
            Request(i);
        }
    }
}

// Failed pages count as ready, otherwise one bad file would hold up a waiting scene for good.
// Being decoded is not enough; the store must also report the picture resident.
bool SpriteLibrary::PagesReady() const {
    for (const Page& p : pages_) {
        if (!p.needed || p.state == PageState::Failed) continue;
        if (p.state != PageState::Resident || !p.textures->Resident(p.texture)) return false;
    }
    return true;
}

// Applies the same test as PagesReady, so the list is empty exactly when that returns true.
std::vector<std::string> SpriteLibrary::PendingPages() const {
    std::vector<std::string> files;
    for (const Page& p : pages_)
        if (p.needed && p.state != PageState::Failed &&
            (p.state != PageState::Resident || !p.textures->Resident(p.texture)))
            files.push_back(p.path + " (" +
                            (p.state == PageState::Loading    ? "decoding"
                             : p.state == PageState::Resident ? "not uploaded"
                                                              : "not requested") +
                            ")");
    return files;
}

// Works out anew which pages are needed, releases the others, then requests the needed ones. Must
// run again whenever the set of loaded scenes changes.
void SpriteLibrary::SetLoadedScenes(const std::vector<std::string>& scenes, const std::string& active) {
    loaded_ = scenes;
    active_ = active;
    for (const std::string& s : scenes) {
        auto it = scenes_.find(s);
        // Names are only ever added here, so a kept scene goes on holding its kept pages after it
        // is unloaded.
        if (it != scenes_.end() && it->second) keptLoaded_.insert(s);
    }
    auto isLoaded = [&](const std::string& s) {
        return std::find(scenes.begin(), scenes.end(), s) != scenes.end();
    };
    // Frees first, so that the outgoing and incoming scenes' pages are never held together.
    std::vector<std::size_t> wanted;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        bool need = false;
        // Kept pages stay once a kept scene has loaded; like any page they also come with a
        // loaded scene that lists them.
        need = std::any_of(p.scenes.begin(), p.scenes.end(), isLoaded) ||
               (p.keep && std::any_of(p.scenes.begin(), p.scenes.end(),
                                      [&](const std::string& s) { return keptLoaded_.count(s) != 0; }));
        // Draw requests lapse with the scene that made them; the page stays while another asking
        // scene is loaded.
        std::erase_if(p.askedBy, [&](const std::string& s) { return !isLoaded(s); });
        need = need || !p.askedBy.empty();
        // A page fetched for a scene that did not list it stays as long as that scene is loaded,
        // then the note is cleared.
        if (!need && !p.strayScene.empty()) {
            if (isLoaded(p.strayScene))
                need = true;
            else
                p.strayScene.clear();
        }
        // Skips both release and request, but only after the bookkeeping above.
        if (scenes_.empty()) continue;  // an index without scene lists: loaded on first use and kept
        p.needed = need;
        if (!need && p.state != PageState::Unloaded) Release(i);
        if (need) wanted.push_back(i);
    }
    for (std::size_t i : wanted) Request(i);
    // The page count includes pages that were already decoded. Shifting by 20 turns bytes into
    // whole MiB, so 16777216 is shown as 16.
    Log::Info("pictures for " + Joined(scenes) + ": " + std::to_string(wanted.size()) + " pages, " +
              std::to_string(ResidentBytes() >> 20) + " MiB decoded so far");
}

// Serves pages listed under "onRequest", which SetLoadedScenes does not load by that listing
// alone. Textures from elsewhere are ignored.
void SpriteLibrary::Wanted(TextureId texture) {
    auto it = pageByTexture_.find(texture);
    if (it == pageByTexture_.end()) return;
    Page& page = pages_[it->second];
    if (page.needed) return;  // on its way
    // Every loaded scene that lists the page is recorded, not just the active one, so unloading
    // one of them does not free it for the rest.
    for (const std::string& s : page.onRequest)
        if (std::find(loaded_.begin(), loaded_.end(), s) != loaded_.end()) page.askedBy.push_back(s);
    if (page.askedBy.empty()) return;
    page.needed = true;
    Request(it->second);
}

bool SpriteLibrary::LoadedOnRequest(const Page& page) const {
    for (const std::string& s : page.onRequest)
        if (std::find(loaded_.begin(), loaded_.end(), s) != loaded_.end()) return true;
    return false;
}

// Makes a page usable before returning, by decoding on the calling thread, except when a loaded
// scene has it on request; Wanted fetches that one once it is drawn.
void SpriteLibrary::EnsureForRequest(std::size_t index, std::string_view sprite) const {
    Page& page = pages_[index];
    if (page.state == PageState::Resident || page.state == PageState::Failed) return;
    // Without scene lists the page is decoded but never marked needed here, so no scene change
    // releases it.
    const bool managed = !scenes_.empty();
    // A loaded scene lists it to be loaded once drawn: nothing to do until then.
    if (managed && !page.needed && LoadedOnRequest(page)) return;
    if (managed && !page.needed) {
        // A listed scene drew a picture its list does not name: load it now (a pause) and say so.
        // Scenes the lists do not know (tests, tools) get their pictures this way quietly.
        if (KnowsScene(active_))
            Log::Error("Sprite '" + std::string(sprite) +
                       "' is not among the pictures of the loaded scenes (" + Joined(loaded_) +
                       "); add it to assets/art/scenes.json. Loading its page now.");
        page.needed = true;
        // Lets SetLoadedScenes keep the page until this scene is gone.
        page.strayScene = active_;
    }
    // Needed now: decode at once (a page still on the loading thread is waited for by decoding
    // it here; the thread's copy is thrown away).
    if (page.state == PageState::Loading) loader_.Cancel(index);
    // Place accepts a result only for a page in this state.
    page.state = PageState::Loading;
    Image image;
    std::string error;
    bool ok = DecodePicture(page.path, image, &error);
    Place(index, std::move(image), ok, error);
}

const Sprite* SpriteLibrary::TryFind(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    const Entry& e = entries_[it->second];
    // Pages the loaded scenes need are already on their way; anything else is loaded now.
    auto ensure = [&](std::size_t index) {
        const Page& page = pages_[index];
        // A needed page that is still loading is left to the loader, so the returned sprite may
        // not have pixels yet. A page held without being needed passes the test, but
        // EnsureForRequest returns at once for it.
        if (!page.needed || page.state == PageState::Unloaded) EnsureForRequest(index, name);
    };
    ensure(e.page);
    for (std::size_t index : e.morePages) ensure(index);
    return e.sprite.get();
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    if (const Sprite* s = TryFind(name)) return s;
    if (reportedMissing_.find(name) == reportedMissing_.end()) {
        // Remembering the name keeps a lookup repeated each frame from flooding the log.
        reportedMissing_.emplace(name);
        Log::Error("Sprite not found: " + std::string(name));
    }
    return nullptr;
}

void SpriteLibrary::PreloadAll() const {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (p.state == PageState::Resident || p.state == PageState::Failed) continue;
        // Under scene lists this mark lasts only until the next SetLoadedScenes, which may release
        // the page again.
        p.needed = true;
        if (p.state == PageState::Loading) loader_.Cancel(i);
        p.state = PageState::Loading;
        Image image;
        std::string error;
        bool ok = DecodePicture(p.path, image, &error);
        Place(i, std::move(image), ok, error);
    }
}

std::size_t SpriteLibrary::DecodedPageCount() const {
    std::size_t n = 0;
    // Failed pages are counted because nothing is left to decode for them; each true comparison
    // adds 1.
    for (const Page& p : pages_) n += p.state == PageState::Resident || p.state == PageState::Failed;
    return n;
}

// Pages showing the placeholder are left out. The cast comes first so that the product is not
// computed as int; a 2048 x 1024 page adds 8388608.
std::size_t SpriteLibrary::ResidentBytes() const {
    std::size_t n = 0;
    for (const Page& p : pages_)
        if (p.state == PageState::Resident) n += static_cast<std::size_t>(p.width) * p.height * 4;
    return n;
}

std::vector<std::string> SpriteLibrary::ScenesOf(std::string_view sprite) const {
    auto it = byName_.find(sprite);
    if (it == byName_.end()) return {};
    // Looks at the page of the sprite's first piece only, not at those of its further parts.
    return pages_[entries_[it->second].page].scenes;
}

}  // namespace engine
