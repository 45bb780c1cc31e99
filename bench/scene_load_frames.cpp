// The longest frames of the autoplay chain on the main thread, with pictures decoding in the
// background as in the window: what a scene change costs apart from pictures (building the scene,
// sounds, text) and the window's uploads. Headless, so no drawing or uploading is counted.
//
//   build/bin/bench_scene_load_frames [--top N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/headless/driver.h"
#include "engine/render/sprites.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/headless_loop.h"
#include "game/game.h"

namespace {

struct TimedDriver {
    headless::Driver& driver;
    struct Frame {
        double ms;
        std::uint64_t frame;
        std::string scene;
    };
    std::vector<Frame> frames;
    void Down(int f, engine::Vec2 w) { driver.Down(f, w); }
    void Move(int f, engine::Vec2 w) { driver.Move(f, w); }
    void Up(int f, engine::Vec2 w) { driver.Up(f, w); }
    bool QuitRequested() const { return driver.QuitRequested(); }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            auto start = std::chrono::steady_clock::now();
            driver.Step(1);
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const engine::Scene* active = driver.Runtime().ActiveScene();
            frames.push_back({ms, driver.Runtime().FrameCount(), active ? active->Name() : "-"});
            // The virtual clock runs far faster than the loading thread: wait for it as a
            // window's frames would.
            if (!engine::Sprites().PagesReady()) std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    int top = 12;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--top") top = std::atoi(argv[i + 1]);
    headless::Options o;
    o.dataDir = (std::filesystem::temp_directory_path() / "playmap_bench_scene_load").string();
    o.assetDir = PLAYMAP_ASSET_DIR;
    headless::Driver driver(o, game::InstallGame);
    engine::LoadPicturesInBackground();
    std::ostringstream out;
    autoplay::AutoplayDriver player(out);
    TimedDriver timed{driver, {}};
    int status = autoplay::PlayHeadless(timed, player, 60LL * 60 * 30);
    std::vector<TimedDriver::Frame> sorted = timed.frames;
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.ms > b.ms; });

    std::printf("autoplay status %d, %zu minigames, %zu frames; longest frames on the main thread:\n", status,
                player.Completed().size(), timed.frames.size());
    for (int i = 0; i < top && i < static_cast<int>(sorted.size()); ++i)
        std::printf("  %7.1f ms  frame %llu  %s\n", sorted[i].ms,
                    static_cast<unsigned long long>(sorted[i].frame), sorted[i].scene.c_str());
    return status;
}
