#include "engine/render/sprite_library.h"

#include <filesystem>

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace engine {

namespace {

void Report(std::string& problems, const std::string& text) {
    Log::Error(text);
    if (!problems.empty()) problems += "; ";
    problems += text;
}

}  // namespace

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

bool SpriteLibrary::LoadIndexText(const std::string& text, const std::string& atlasDir,
                                  TextureStore& textures, std::string* error) {
    namespace fs = std::filesystem;
    using nlohmann::json;
    std::string problems;
    const fs::path dir(atlasDir);
    const std::string indexPath = (dir / kIndexFileName).string();
    json index;
    if (!ParseJsonText(text, index) || !index.is_object() || !index.contains("pages") ||
        !index["pages"].is_array() || !index.contains("sprites") || !index["sprites"].is_array()) {
        Report(problems, "Sprite atlas index broken: " + indexPath);
        if (error) *error = problems;
        return false;
    }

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
        int channels = 0;
        // Only the header is read now; the pixels when a sprite of the page is first asked for.
        if (!stbi_info(p.path.c_str(), &p.width, &p.height, &channels) || p.width <= 0 || p.height <= 0) {
            Report(problems, "Sprite atlas page unreadable: " + p.path);
            continue;
        }
        p.textures = &textures;
        p.texture = textures.Add("atlas:" + p.path, Image{});
        pagesByName[name] = pages_.size();
        pages_.push_back(std::move(p));
    }

    for (const json& entry : index["sprites"]) {
        try {
            AddEntry(entry, pagesByName, indexPath, problems);
        } catch (const json::exception&) {
            Report(problems, "Sprite entry broken in " + indexPath);
        }
    }

    if (error) *error = problems;
    return problems.empty();
}

void SpriteLibrary::AddEntry(const nlohmann::json& entry,
                             const std::unordered_map<std::string, std::size_t>& pagesByName,
                             const std::string& indexPath, std::string& problems) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) return;
    const std::string name = entry["name"].get<std::string>();
    auto pageIt = pagesByName.find(entry.value("page", std::string()));
    if (pageIt == pagesByName.end()) return;  // its page was already reported
    if (byName_.count(name)) return;
    const Page& page = pages_[pageIt->second];
    const float x = entry.value("x", 0.0f), y = entry.value("y", 0.0f);
    const float w = entry.value("w", 0.0f), h = entry.value("h", 0.0f);
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > page.width || y + h > page.height) {
        Report(problems, "Sprite '" + name + "' lies outside its page in " + indexPath);
        return;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->texture = page.texture;
    sprite->textureWidth = page.width;
    sprite->textureHeight = page.height;
    sprite->region = Rect{x, y, w, h};
    if (entry.contains("pivot") && entry["pivot"].is_object()) {
        sprite->pivot.x = entry["pivot"].value("x", 0.5f);
        sprite->pivot.y = entry["pivot"].value("y", 0.5f);
    }
    const float ppu = entry.value("pixelsPerUnit", 100.0f);
    sprite->pixelsPerUnit = ppu > 0 ? ppu : 100.0f;
    byName_.emplace(name, entries_.size());
    entries_.push_back(Entry{std::move(sprite), pageIt->second});
}

void SpriteLibrary::Decode(std::size_t index) const {
    Page& page = pages_[index];
    if (page.decoded) return;
    page.decoded = true;
    Image image;
    if (!LoadImageFile(page.path, image) || image.width != page.width || image.height != page.height) {
        Log::Error("Sprite atlas page unreadable: " + page.path);
        image.Resize(1, 1);  // one clear pixel: its sprites draw nothing
    }
    page.textures->Replace(page.texture, std::move(image));
}

const Sprite* SpriteLibrary::TryFind(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    const Entry& e = entries_[it->second];
    Decode(e.page);
    return e.sprite.get();
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    if (const Sprite* s = TryFind(name)) return s;
    if (reportedMissing_.find(name) == reportedMissing_.end()) {
        reportedMissing_.emplace(name);
        Log::Error("Sprite not found: " + std::string(name));
    }
    return nullptr;
}

void SpriteLibrary::PreloadAll() const {
    for (std::size_t i = 0; i < pages_.size(); ++i) Decode(i);
}

std::size_t SpriteLibrary::DecodedPageCount() const {
    std::size_t n = 0;
    for (const Page& p : pages_) n += p.decoded;
    return n;
}

}  // namespace engine
