#pragma once

#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace sdlapp {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool debug = false;
    std::string dataDir;  // empty: SDL's per-user folder
    std::string assetDir;
    std::string startScene;
    unsigned long long seed = 0;
};

// Opens the window and runs the game until it is closed; returns the exit status.
int RunWindow(const WindowOptions& options, const std::function<std::string(engine::Runtime&)>& install);

}  // namespace sdlapp
