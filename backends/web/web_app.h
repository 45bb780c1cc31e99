#pragma once

#include <functional>
#include <string>

namespace engine {
class Runtime;
struct InputFrame;
}  // namespace engine

namespace webapp {

struct WebOptions {
    bool debug = false;
    std::string startScene;       // empty: the installer's first scene
    unsigned long long seed = 0;  // 0: seeded from the clock
    // Called once per frame with the collected input, before the frame runs (autoplay adds its
    // touches here), and after the frame has run and been drawn.
    std::function<void(engine::InputFrame&)> inputHook;
    std::function<void()> afterFrame;
};

// Starts the game on the page's canvas and returns at once: from then on the browser drives one
// frame per animation frame (nothing blocks it). Returns 0, 1 without WebGL, 2 for an unknown
// start scene.
int StartWeb(const WebOptions& options, const std::function<std::string(engine::Runtime&)>& install);

}  // namespace webapp
