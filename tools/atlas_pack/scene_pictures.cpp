/*
 * Turns the scene lists into groups of pictures that load together. ReadSceneLists parses the
 * patterns, AddSkeletonPictures adds the pictures of each scene's skeletons, ScenesByPicture
 * matches the patterns against the real names, and GroupPictures gathers pictures with the same
 * users. The skeleton step has to come before the matching, or its pictures do not count as used.
 * A user travels as a plain string, "scene" or "scene?k", and the '?' alone tells the two apart,
 * so a scene's name must not contain one.
 */
#include "tools/atlas_pack/scene_pictures.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace atlas {

using nlohmann::json;

namespace {

// "bg_*" matches each name that begins with "bg_", and "*" alone matches every name. A star
// anywhere but at the end is an ordinary character.
bool Matches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == name;
}

// The scene of a user: "Minigame01?2" (its third set on request) is Minigame01's.
std::string SceneOf(const std::string& user) {
    return user.substr(0, user.find('?'));
}

// Reports failure only through `error` and never clears it. The callers test that string, not the
// value returned, so it must be empty on entry or an old message counts as a new failure.
json ReadJson(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return json();
    }
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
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
    // Entries of the wrong type make the json library throw, which ends as an error message below.
    // On failure `out` may already hold the scenes read before the bad one.
    try {
        // Lists of pictures that several scenes draw, named once and used as "@name".
        std::map<std::string, std::vector<std::string>> shared;
        // A shared list is either an array or an object with a "pictures" array. Its entries are
        // stored as they stand, so an "@name" inside one is not expanded.
        if (j.contains("shared"))
            for (auto& [name, s] : j["shared"].items())
                for (const json& p : s.is_object() ? s.value("pictures", json::array()) : s)
                    shared[name].push_back(p.get<std::string>());
        for (auto& [name, s] : j["scenes"].items()) {
            SceneList list;
            list.name = name;
            list.keep = s.value("keep", false);
            // A pattern, or "@name" for the patterns of a shared list.
            auto expand = [&](const std::string& pattern, std::vector<std::string>& into) {
                if (pattern.empty() || pattern[0] != '@') {
                    into.push_back(pattern);
                    return true;
                }
                auto it = shared.find(pattern.substr(1));
                if (it == shared.end()) {
                    error = path + ": scene '" + name + "' uses the shared list '" + pattern.substr(1) +
                            "', which \"shared\" does not name";
                    return false;
                }
                into.insert(into.end(), it->second.begin(), it->second.end());
                return true;
            };
            for (const json& p : s.value("pictures", json::array()))
                if (!expand(p.get<std::string>(), list.patterns)) return false;
            for (const json& p : s.value("onRequest", json::array())) {
                // Each entry makes one set, and its position becomes the k of "scene?k": ["a",
                // ["b", "c"]] gives set 0 with a and set 1 with b and c. A lone "@name" puts its
                // whole list into one set.
                std::vector<std::string> set;
                if (p.is_array()) {
                    for (const json& q : p)
                        if (!expand(q.get<std::string>(), set)) return false;
                } else if (!expand(p.get<std::string>(), set)) {
                    return false;
                }
                list.onRequest.push_back(std::move(set));
            }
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

// The names join `patterns`, not `onRequest`, so a skeleton's pictures load up front with the
// scene. `error` must be empty on entry, as ReadJson's failures are recognised by it.
bool AddSkeletonPictures(SceneLists& lists, const std::string& skeletonDir, std::string& error) {
    // Scenes can share a skeleton; its file is read and parsed once.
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
                // An attachment "head" with "sprite": "face_1" gives face_1; without a sprite it
                // gives head. A file without "skins" adds nothing and is no error.
                std::vector<std::string> names;
                if (j.contains("skins") && j["skins"].is_object())
                    for (auto& [skin, slots] : j["skins"].items())
                        for (auto& [slot, attachments] : slots.items())
                            for (auto& [attachment, a] : attachments.items())
                                names.push_back(a.is_object() && a.contains("sprite") &&
                                                        a["sprite"].is_string()
                                                    ? a["sprite"].get<std::string>()
                                                    : attachment);
                // Several skins can use the same picture. Sorting brings the repeats together for
                // std::unique, and without this a missing picture would be reported once per
                // repeat.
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
    // Records `user` for each picture the pattern matches. A pattern without a match is noted and
    // the work goes on, so one run lists all the problems. Pictures that nothing matches get no
    // entry in `users`, which GroupPictures takes as unused.
    auto use = [&](const SceneList& scene, const std::string& pattern, const std::string& user) {
        bool found = false;
        for (const std::string& p : pictures) {
            if (!Matches(pattern, p)) continue;
            users[p].insert(user);
            found = true;
        }
        if (!found)
            problems.push_back("scene '" + scene.name + "' needs picture '" + pattern +
                               "', which does not exist");
    };
    for (const SceneList& scene : lists.scenes) {
        for (const std::string& pattern : scene.patterns) use(scene, pattern, scene.name);
        for (std::size_t k = 0; k < scene.onRequest.size(); ++k)
            for (const std::string& pattern : scene.onRequest[k])
                use(scene, pattern, scene.name + "?" + std::to_string(k));
    }
    // A scene that needs a picture up front does not also wait to be asked for it.
    for (auto& [picture, scenes] : users)
        for (auto it = scenes.begin(); it != scenes.end();)
            it = it->find('?') != std::string::npos && scenes.count(SceneOf(*it)) ? scenes.erase(it)
                                                                                  : std::next(it);
    // {"A", "A?0", "B?1"} has become {"A", "B?1"}: B has no plain entry, so its request stays.
    // {"A?0", "A?1"} keeps both.
    return users;
}

// The whole set of users is the key, so two pictures share a group only when their sets are equal.
// Within a group they keep the order of `pictures`. `unused` is appended to and then copied into
// "unlisted", so it should arrive empty.
std::vector<Group> GroupPictures(const SceneLists& lists, const std::vector<std::string>& pictures,
                                 const std::map<std::string, std::set<std::string>>& scenesByPicture,
                                 std::vector<std::string>& unused) {
    std::set<std::string> kept;
    for (const SceneList& s : lists.scenes)
        if (s.keep) kept.insert(s.name);
    std::map<std::set<std::string>, Group> byUsers;
    for (const std::string& p : pictures) {
        auto it = scenesByPicture.find(p);
        if (it == scenesByPicture.end() || it->second.empty()) {
            unused.push_back(p);
            continue;
        }
        Group& g = byUsers[it->second];
        // The group's users are filled in with its first picture; later ones have the same set by
        // definition of the key.
        if (g.pictures.empty()) {
            for (const std::string& u : it->second) {
                const bool asked = u.find('?') != std::string::npos;
                std::vector<std::string>& into = asked ? g.onRequest : g.scenes;
                // "A?0" and "A?1" both reduce to "A", which is listed once.
                if (std::find(into.begin(), into.end(), SceneOf(u)) == into.end()) into.push_back(SceneOf(u));
                // A kept scene keeps the group only when it needs it up front, not when it merely
                // asks for it.
                g.keep = g.keep || (!asked && kept.count(u));
            }
        }
        g.pictures.push_back(p);
    }
    std::vector<Group> groups;
    if (!unused.empty()) groups.push_back(Group{"unlisted", {}, {}, false, unused});
    int shared = 0;
    // {"A", "B"} becomes "shared-0", {"A?2"} becomes "A-asked-2", and {"A"} becomes "A", or "kept"
    // if A is kept. The map's sorted order makes the numbers repeatable for the same input, but a
    // new combination of scenes can shift those after it.
    for (auto& [users, g] : byUsers) {
        const std::string& only = *users.begin();
        if (users.size() > 1)
            g.name = "shared-" + std::to_string(shared++);
        else if (only.find('?') != std::string::npos)
            g.name = SceneOf(only) + "-asked-" + only.substr(only.find('?') + 1);
        else
            g.name = kept.count(only) ? "kept" : only;
        groups.push_back(std::move(g));
    }
    return groups;
}

}  // namespace atlas
