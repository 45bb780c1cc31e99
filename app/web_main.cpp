// The playmap program in the browser: page parameters instead of command-line options, then the
// web backend. ?autoplay=1 lets the game's own autoplay play every minigame that opens (the map is
// left to touches), ?autoplay=all plays the map too (as --autoplay does), ?start=NAME starts one
// scene on its own (as --start-scene), ?seed=N and ?debug=1 as their options.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/web_status.h"
#include "backends/web/web_app.h"
#include "engine/input/input.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/input_injector.h"
#include "game/game.h"

namespace {

// The value of a page parameter, or "".
EM_JS(char*, playmap_page_parameter, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

std::string Parameter(const char* name) {
    char* raw = playmap_page_parameter(name);
    std::string value = raw;
    std::free(raw);
    return value;
}

bool IsMinigame(const std::string& scene) {
    return scene.rfind("Minigame", 0) == 0;
}

}  // namespace

int main() {
    webapp::WebOptions options;
    options.debug = Parameter("debug") == "1";
    options.startScene = Parameter("start");
    options.seed = std::strtoull(Parameter("seed").c_str(), nullptr, 10);
    std::string autoplayMode = Parameter("autoplay");
    if (!autoplayMode.empty() && autoplayMode != "0") {
        // The autoplay lives as long as the page, like the game.
        static autoplay::AutoplayDriver player(std::cout, options.startScene);
        options.startScene.clear();
        static auto inject =
            autoplay::MakeFrameInjector(player, [](int status) { webstatus::AutoplayFinished(status); });
        const bool mapToo = autoplayMode == "all";
        options.inputHook = [mapToo](engine::InputFrame& frame) {
            // Without "all" the map's touches are the player's own; the autoplay takes over in a minigame.
            if (mapToo || IsMinigame(webstatus::CurrentScene())) inject(frame);
            webstatus::AutoplayCompleted(player.Completed());
        };
    }
    options.afterFrame = webstatus::AfterFrame;
    int status = webapp::StartWeb(options, game::InstallGame);
    if (status != 0) std::cerr << "playmap: the game could not start (status " << status << ")\n";
    return status;
}
