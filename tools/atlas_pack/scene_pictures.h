#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The pictures each scene draws, read from assets/art/scenes.json (see docs/assets.md, "Pictures
// by scene"), and the page groups that follow from them.
namespace atlas {

struct SceneList {
    std::string name;
    bool keep = false;                  // its pictures stay loaded once the scene has loaded
    std::vector<std::string> patterns;  // picture names; a trailing * matches by prefix
    // Sets of patterns loaded only once the scene asks for one of their pictures; each set gets
    // pages of its own, so the scene can load and free them one by one (a puzzle's rounds).
    std::vector<std::vector<std::string>> onRequest;
    std::vector<std::string> skeletons;
};

struct SceneLists {
    std::vector<SceneList> scenes;
};

// Reads the scene lists; false with a message naming the file on failure. A picture entry "@name"
// stands for the patterns of the list "name" under "shared" (in "pictures" and in the sets of
// "onRequest"); an "onRequest" entry is a pattern or an array of patterns (one set).
bool ReadSceneLists(const std::string& path, SceneLists& out, std::string& error);

// Adds to every scene's patterns the pictures its skeletons use (skins -> slots -> attachments,
// "sprite" or else the attachment's name) from `<skeletonDir>/<name>.json`.
bool AddSkeletonPictures(SceneLists& lists, const std::string& skeletonDir, std::string& error);

// Which scenes use each picture: the scene's name, or "name?k" when it loads the picture only on
// request, with the k-th set of its "onRequest". Every pattern must match at least one of `pictures`; each
// one that does not is reported in `problems` ("scene 'X' needs picture 'y', which does not exist").
std::map<std::string, std::set<std::string>> ScenesByPicture(const SceneLists& lists,
                                                             const std::vector<std::string>& pictures,
                                                             std::vector<std::string>& problems);

// A set of pictures loaded and freed together: those used by exactly the same scenes (and sets). A
// group that a kept scene uses is kept; it also comes with the other scenes that list it (a scene
// started on its own).
struct Group {
    std::string name;                    // "kept", a scene's name, "<scene>-asked-K", or "shared-N"
    std::vector<std::string> scenes;     // the scenes that need it
    std::vector<std::string> onRequest;  // the scenes that load it when they ask for it
    bool keep = false;
    std::vector<std::string> pictures;
};

// Groups the pictures. Those no scene uses are returned in `unused` and also make a group of their
// own, "unlisted", with no scenes: the game loads them only when something asks for one.
std::vector<Group> GroupPictures(const SceneLists& lists, const std::vector<std::string>& pictures,
                                 const std::map<std::string, std::set<std::string>>& scenesByPicture,
                                 std::vector<std::string>& unused);

}  // namespace atlas
