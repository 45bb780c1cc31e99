#include <fstream>
#include <iostream>

#include "app/asset_dir.h"
#include "app/options.h"
#include "backends/headless/driver.h"
#include "backends/sdl/window_app.h"
#include "game/game.h"

namespace {

int RunHeadless(const AppOptions& o, const std::string& assets) {
    headless::Options ho;
    ho.dataDir = o.dataDir.empty() ? "playmap-data" : o.dataDir;
    ho.assetDir = assets;
    ho.startScene = o.startScene;
    ho.seed = o.seedGiven ? o.seed : 1;
    ho.width = o.width;
    ho.height = o.height;
    ho.debug = o.debug;
    headless::Driver driver(ho, game::InstallGame);
    headless::Driver::AudioProvider() = game::DescribeSounds;
    headless::Driver::CurrentSceneProvider() = game::DescribeCurrentScene;
    headless::Driver::ExtraProvider() = game::DescribeExtra;
    if (o.script.empty()) {
        // Without a script: ten seconds of game time, then one dump.
        driver.Wait(10.0);
        std::cout << driver.Dump().dump() << "\n";
        return 0;
    }
    if (o.script == "-") return driver.RunScript(std::cin, std::cout, std::cerr);
    std::ifstream in(o.script);
    if (!in) {
        std::cerr << "playmap: cannot open script " << o.script << "\n";
        return 2;
    }
    return driver.RunScript(in, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        bool help = error == "unknown option '--help'" || error == "unknown option '-h'";
        if (!help) std::cerr << "playmap: " << error << "\n";
        std::cerr << UsageText();
        return help ? 0 : 2;
    }
    std::string assets = FindAssetDir(options.assetDir, argv[0]);
    if (options.headless) return RunHeadless(options, assets);
    sdlapp::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.debug = options.debug;
    wo.dataDir = options.dataDir;
    wo.assetDir = assets;
    wo.startScene = options.startScene;
    wo.seed = options.seedGiven ? options.seed : 0;
    return sdlapp::RunWindow(wo, game::InstallGame);
}
