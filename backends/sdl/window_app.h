#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
struct InputFrame;
}  // namespace engine

namespace sdlapp {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool debug = false;
    std::string dataDir;  // empty: the per-user folder "<XDG data home>/<identifier>"
    std::string assetDir;
    std::string startScene;  // empty: the installer's first scene
    // The app's identity, given by the game: its package identifier (the data folder's name, the
    // window's class, matching the desktop entry) and its name (window title, notifications).
    std::string identifier;
    std::string appName;
    // Folders of earlier builds' data, below SDL's per-user base (e.g. "maker.org/Game"): the first
    // that holds files fills a new data folder.
    std::vector<std::string> earlierDataFolders;
    unsigned long long seed = 0;  // 0: seeded from the clock
    std::string frameLog;         // when set: when each frame was presented, written at the end
    // Called once per frame with the collected input, before the frame runs (autoplay adds its
    // touches here).
    std::function<void(engine::InputFrame&)> inputHook;
};

// Opens the window and runs the game until it is closed (or Platform::quit is called); returns the
// exit status: 0, 1 when the window or renderer cannot be made, 2 for an unknown start scene.
int RunWindow(const WindowOptions& options, const std::function<std::string(engine::Runtime&)>& install);

}  // namespace sdlapp
