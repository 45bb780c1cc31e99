#include "tools/atlas_pack/scene_pictures.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace atlas {

using nlohmann::json;

namespace {

bool Matches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == name;
}

json ReadJson(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return json();
    }
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) error = path + " is not valid JSON";
    return j;
}

}  // namespace

bool ReadSceneLists(const std::string& path, SceneLists& out, std::string& error) {
    json j = ReadJson(path, error);
    if (!error.empty()) return false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_object()) {
        error = path + ": expected an object with \"scenes\"";
        return false;
    }
    try {
        for (auto& [name, s] : j["scenes"].items()) {
            SceneList list;
            list.name = name;
            list.keep = s.value("keep", false);
            for (const json& p : s.value("pictures", json::array()))
                list.patterns.push_back(p.get<std::string>());
            for (const json& p : s.value("onRequest", json::array()))
                list.onRequest.push_back(p.get<std::string>());
            for (const json& k : s.value("skeletons", json::array()))
                list.skeletons.push_back(k.get<std::string>());
            out.scenes.push_back(std::move(list));
        }
    } catch (const json::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    return true;
}

bool AddSkeletonPictures(SceneLists& lists, const std::string& skeletonDir, std::string& error) {
    std::map<std::string, std::vector<std::string>> cache;
    for (SceneList& scene : lists.scenes) {
        for (const std::string& skeleton : scene.skeletons) {
            auto it = cache.find(skeleton);
            if (it == cache.end()) {
                const std::string file = skeletonDir + "/" + skeleton + ".json";
                json j = ReadJson(file, error);
                if (!error.empty()) {
                    error = "scene '" + scene.name + "' lists skeleton '" + skeleton + "': " + error;
                    return false;
                }
                std::vector<std::string> names;
                if (j.contains("skins") && j["skins"].is_object())
                    for (auto& [skin, slots] : j["skins"].items())
                        for (auto& [slot, attachments] : slots.items())
                            for (auto& [attachment, a] : attachments.items())
                                names.push_back(a.is_object() && a.contains("sprite") &&
                                                        a["sprite"].is_string()
                                                    ? a["sprite"].get<std::string>()
                                                    : attachment);
                std::sort(names.begin(), names.end());
                names.erase(std::unique(names.begin(), names.end()), names.end());
                it = cache.emplace(skeleton, std::move(names)).first;
            }
            scene.patterns.insert(scene.patterns.end(), it->second.begin(), it->second.end());
        }
    }
    return true;
}

std::map<std::string, std::set<std::string>> ScenesByPicture(const SceneLists& lists,
                                                             const std::vector<std::string>& pictures,
                                                             std::vector<std::string>& problems) {
    std::map<std::string, std::set<std::string>> users;
    for (const SceneList& scene : lists.scenes) {
        for (bool asked : {false, true}) {
            for (const std::string& pattern : asked ? scene.onRequest : scene.patterns) {
                bool found = false;
                for (const std::string& p : pictures) {
                    if (!Matches(pattern, p)) continue;
                    users[p].insert(asked ? scene.name + "?" : scene.name);
                    found = true;
                }
                if (!found)
                    problems.push_back("scene '" + scene.name + "' needs picture '" + pattern +
                                       "', which does not exist");
            }
        }
    }
    // A scene that needs a picture up front does not also wait to be asked for it.
    for (auto& [picture, scenes] : users)
        for (auto it = scenes.begin(); it != scenes.end();)
            it = it->back() == '?' && scenes.count(it->substr(0, it->size() - 1)) ? scenes.erase(it)
                                                                                  : std::next(it);
    return users;
}

std::vector<Group> GroupPictures(const SceneLists& lists, const std::vector<std::string>& pictures,
                                 const std::map<std::string, std::set<std::string>>& scenesByPicture,
                                 std::vector<std::string>& unused) {
    std::set<std::string> kept;
    for (const SceneList& s : lists.scenes)
        if (s.keep) kept.insert(s.name);
    std::map<std::set<std::string>, Group> byScenes;
    Group keptGroup{"kept", {kept.begin(), kept.end()}, {}, true, {}};
    for (const std::string& p : pictures) {
        auto it = scenesByPicture.find(p);
        if (it == scenesByPicture.end() || it->second.empty()) {
            unused.push_back(p);
            continue;
        }
        const std::set<std::string>& users = it->second;
        bool anyKept =
            std::any_of(users.begin(), users.end(), [&](const std::string& s) { return kept.count(s); });
        if (anyKept) {
            // Kept pictures also come with any other scene that lists them (a scene started on its own).
            keptGroup.pictures.push_back(p);
            for (const std::string& u : users)
                if (u.back() != '?' &&
                    std::find(keptGroup.scenes.begin(), keptGroup.scenes.end(), u) == keptGroup.scenes.end())
                    keptGroup.scenes.push_back(u);
            continue;
        }
        Group& g = byScenes[users];
        g.scenes.clear();
        g.onRequest.clear();
        for (const std::string& u : users) {
            if (u.back() == '?')
                g.onRequest.push_back(u.substr(0, u.size() - 1));
            else
                g.scenes.push_back(u);
        }
        g.pictures.push_back(p);
    }
    std::vector<Group> groups;
    if (!keptGroup.pictures.empty()) groups.push_back(std::move(keptGroup));
    if (!unused.empty()) groups.push_back(Group{"unlisted", {}, {}, false, unused});
    int shared = 0;
    for (auto& [users, g] : byScenes) {
        g.name = users.size() == 1 ? *users.begin() : "shared-" + std::to_string(shared++);
        if (!g.name.empty() && g.name.back() == '?') g.name = g.name.substr(0, g.name.size() - 1) + "-asked";
        groups.push_back(std::move(g));
    }
    return groups;
}

}  // namespace atlas
