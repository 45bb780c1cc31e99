#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/asset_dir.h"
#include "app/options.h"
#include "backends/headless/driver.h"
#include "backends/sdl/window_app.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprites.h"
#include "game/app/app_identity.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/autoplay/input_injector.h"
#include "game/game.h"
#include "game/monkey/monkey_loop.h"

namespace {

// Picture pages come and go with the scenes. glibc serves a large block from its heap once a larger
// one has been freed (its mmap threshold follows the largest freed block), and a freed block in the
// middle of the heap stays resident, so a released page could go on counting against the memory
// as long as the run (19 MiB at the change to the four-quarter puzzle). With a fixed threshold
// every block of 1 MiB and more is mapped on its own and goes back to the system when freed.
void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

headless::Options HeadlessOptions(const AppOptions& o, const std::string& assets) {
    headless::Options ho;
    ho.dataDir = o.dataDir.empty() ? "playmap-data" : o.dataDir;
    ho.assetDir = assets;
    ho.startScene = o.startScene;
    ho.seed = o.seedGiven ? o.seed : 1;
    ho.width = o.width;
    ho.height = o.height;
    ho.debug = o.debug;
    return ho;
}

// Autoplay without a window: the normal start-up (so the long-lived managers exist), then the
// autoplay's finger events fed to the driver frame by frame.
int RunHeadlessAutoplay(const AppOptions& o, const std::string& assets) {
    headless::Options ho = HeadlessOptions(o, assets);
    ho.startScene.clear();
    headless::Driver driver(ho, game::InstallGame);
    autoplay::AutoplayDriver player(std::cout, o.startScene);
    return autoplay::PlayHeadless(driver, player, 60LL * 60 * 60);  // at most one hour of game time
}

// The window backend may offer a per-frame input hook (`inputHook`, called with the frame's
// input before the frame runs); autoplay in a window needs it.
template <typename Window>
bool SetInputHook(Window& wo, std::function<void(engine::InputFrame&)> hook) {
    if constexpr (requires { wo.inputHook = hook; }) {
        wo.inputHook = std::move(hook);
        return true;
    } else {
        return false;
    }
}

// The random-input soak: the normal start-up, then the monkey's events (see game/monkey/monkey.h).
int RunHeadlessMonkey(const AppOptions& o, const std::string& assets) {
    headless::Options ho = HeadlessOptions(o, assets);
    ho.startScene.clear();
    headless::Driver driver(ho, game::InstallGame);
    monkey::MonkeyOptions mo;
    mo.events = o.monkeyEvents;
    mo.seed = ho.seed;
    mo.startScene = o.startScene;
    mo.width = o.width;
    mo.height = o.height;
    monkey::Monkey player(std::cout, mo);
    return monkey::RunMonkey(driver, player);
}

int RunHeadless(const AppOptions& o, const std::string& assets) {
    if (o.autoplay) return RunHeadlessAutoplay(o, assets);
    if (o.monkeyEvents >= 0) return RunHeadlessMonkey(o, assets);
    headless::Options ho = HeadlessOptions(o, assets);
    headless::Driver driver(ho, game::InstallGame);
    headless::Driver::AudioProvider() = game::DescribeSounds;
    headless::Driver::CurrentSceneProvider() = game::DescribeCurrentScene;
    headless::Driver::ExtraProvider() = game::DescribeExtra;
    if (o.script.empty()) {
        // Without a script: ten seconds of game time, then one dump.
        driver.Wait(10.0);
        std::cout << headless::DumpLine(driver.Dump()) << "\n";
        return 0;
    }
    if (o.script == "-") return driver.RunScript(std::cin, std::cout, std::cerr);
    std::error_code ec;
    if (std::filesystem::is_directory(o.script, ec)) {
        std::cerr << "playmap: cannot read the script " << o.script << ": it is a folder\n";
        return 2;
    }
    std::ifstream in(o.script);
    if (!in) {
        std::cerr << "playmap: cannot open the script " << o.script << ": " << std::strerror(errno) << "\n";
        return 2;
    }
    return driver.RunScript(in, std::cout, std::cerr);
}

int Run(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        bool help = error == "unknown option '--help'" || error == "unknown option '-h'";
        if (!help) std::cerr << "playmap: " << error << "\n";
        std::cerr << UsageText();
        return help ? 0 : 2;
    }
    std::string assets = FindAssetDir(options.assetDir, ProgramPath(), BuiltAssetLayout());
    if (!engine::IsAssetFolder(assets))
        std::cerr << "playmap: no built assets in " << assets << " (" << engine::AssetIndexPath(assets)
                  << " is missing); the game runs without its pictures and sounds\n";
    if (options.playLimitSeconds >= 0) game::SetPlayLimitForThisRun(options.playLimitSeconds);
    if (options.headless) return RunHeadless(options, assets);
    sdlapp::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.debug = options.debug;
    wo.dataDir = options.dataDir;
    engine::AppInfo identity = game::AppIdentity();
    wo.identifier = identity.identifier;
    wo.appName = identity.name;
    // Builds up to 1.0.0 kept the player's data in SDL's per-user folder of this name.
    wo.earlierDataFolders = {"example.org/Playmap"};
    wo.assetDir = assets;
    wo.startScene = options.startScene;
    wo.frameLog = options.frameLog;
    wo.seed = options.seedGiven ? options.seed : 0;
    if (!options.autoplay) return sdlapp::RunWindow(wo, game::InstallGame);
    // Autoplay in a window: the normal start-up, then the autoplay's touches each frame.
    wo.startScene.clear();
    autoplay::AutoplayDriver player(std::cout, options.startScene);
    int autoplayStatus = 0;
    auto hook = autoplay::MakeFrameInjector(player, [&autoplayStatus](int status) {
        autoplayStatus = status;
        if (engine::Platform::Get().quit) engine::Platform::Get().quit();
    });
    if (!SetInputHook(wo, hook)) {
        std::cerr << "playmap: this window backend takes no input hook; use --autoplay with --headless\n";
        return 2;
    }
    int status = sdlapp::RunWindow(wo, game::InstallGame);
    return status != 0 ? status : autoplayStatus;
}

}  // namespace

int main(int argc, char** argv) {
    ReturnLargeBlocksWhenFreed();
    // A fault that escapes the game ends the run with a message, never with an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "playmap: stopped by an internal error: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "playmap: stopped by an internal error\n";
    }
    return 70;
}
