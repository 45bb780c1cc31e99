#include "engine/render/sprite_library.h"

#include <filesystem>
#include <fstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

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
    const std::string indexPath = (dir / "index.json").string();

    json index;
    {
        std::ifstream in(indexPath);
        if (!in) {
            Report(problems, "Sprite atlas index missing: " + indexPath);
            if (error) *error = problems;
            return false;
        }
        index = json::parse(in, nullptr, false);
    }
    if (index.is_discarded() || !index.is_object() || !index.contains("pages") ||
        !index["pages"].is_array() || !index.contains("sprites") || !index["sprites"].is_array()) {
        Report(problems, "Sprite atlas index broken: " + indexPath);
        if (error) *error = problems;
        return false;
    }

    std::unordered_map<std::string, PageInfo> pages;  // by page name
    for (const json& page : index["pages"]) {
        if (!page.is_object() || !page.contains("name") || !page["name"].is_string() ||
            (page.contains("file") && !page["file"].is_string())) {
            Report(problems, "Sprite atlas page without a name in " + indexPath);
            continue;
        }
        const std::string name = page["name"].get<std::string>();
        const std::string file = page.contains("file") ? page["file"].get<std::string>() : name + ".png";
        const std::string path = (dir / file).string();
        Image image;
        if (!LoadImageFile(path, image)) {
            Report(problems, "Sprite atlas page unreadable: " + path);
            continue;
        }
        PageInfo info;
        info.width = image.width;
        info.height = image.height;
        info.texture = textures.Add("atlas:" + path, std::move(image));
        pages[name] = info;
    }

    for (const json& entry : index["sprites"]) {
        try {
            AddEntry(entry, pages, indexPath, problems);
        } catch (const json::exception&) {
            Report(problems, "Sprite entry broken in " + indexPath);
        }
    }

    if (error) *error = problems;
    return problems.empty();
}

void SpriteLibrary::AddEntry(const nlohmann::json& entry,
                             const std::unordered_map<std::string, PageInfo>& pages,
                             const std::string& indexPath, std::string& problems) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) return;
    const std::string name = entry["name"].get<std::string>();
    auto page = pages.find(entry.value("page", std::string()));
    if (page == pages.end()) return;  // its page was already reported
    if (byName_.count(name)) return;
    const float x = entry.value("x", 0.0f), y = entry.value("y", 0.0f);
    const float w = entry.value("w", 0.0f), h = entry.value("h", 0.0f);
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > page->second.width || y + h > page->second.height) {
        Report(problems, "Sprite '" + name + "' lies outside its page in " + indexPath);
        return;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->texture = page->second.texture;
    sprite->textureWidth = page->second.width;
    sprite->textureHeight = page->second.height;
    sprite->region = Rect{x, y, w, h};
    if (entry.contains("pivot") && entry["pivot"].is_object()) {
        sprite->pivot.x = entry["pivot"].value("x", 0.5f);
        sprite->pivot.y = entry["pivot"].value("y", 0.5f);
    }
    const float ppu = entry.value("pixelsPerUnit", 100.0f);
    sprite->pixelsPerUnit = ppu > 0 ? ppu : 100.0f;
    byName_.emplace(name, sprite.get());
    sprites_.push_back(std::move(sprite));
}

const Sprite* SpriteLibrary::TryFind(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    if (const Sprite* s = TryFind(name)) return s;
    if (reportedMissing_.find(name) == reportedMissing_.end()) {
        reportedMissing_.emplace(name);
        Log::Error("Sprite not found: " + std::string(name));
    }
    return nullptr;
}

}  // namespace engine
