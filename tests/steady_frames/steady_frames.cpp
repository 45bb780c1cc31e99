// Plays the whole autoplay chain headless and checks that steady frames allocate nothing on the
// heap. A frame is steady once its scene has run for a second and when it neither makes scene
// objects nor wakes a component for the first time (a frame that spawns a new round's items, or
// shows an object for the first time, is building its objects, like a load) nor writes the settings
// file (the play-time record, saved every half minute): those frames are reported apart, with their
// allocations. Pictures and the splash clip load on their own threads, as in the window.
// Frames while a scene change is under way are left out, and so are the autoplay's own touch
// planning and the driver's input calls:
// only the game's frame (the runtime frame, the mixer step) and the building of the draw list are
// counted. It also reports the pixels each frame fills (overdraw counted) in screens, and the area
// of the triangles it submits before they are cut to the screen.
//
//   playmap_steady_frames [--assets DIR] [--data-dir DIR] [--trace | --trace-all] [--report-only]
//                         [--draws SCENE] [--no-culling]
//
// Exits 1 when a steady frame allocated (unless --report-only), with the scenes and frames named;
// --trace prints the backtraces of the allocations of the first three allocating steady frames of
// each scene (--trace-all: of every allocating steady frame). --draws lists the draw commands of
// one steady frame of a scene (five seconds in) with the pixels each fills.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/headless/driver.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/fill_area.h"
#include "engine/render/render_world.h"
#include "engine/render/sprites.h"
#include "engine/render/textures.h"
#include "game/autoplay/autoplay_driver.h"
#include "game/game.h"
#include "game/screens/scene_changer.h"
#include "tests/steady_frames/alloc_counter.h"

namespace {

struct SceneStats {
    long long buildingFrames = 0;  // frames that made or woke objects (a new round's items, a first show)
    long long buildingAllocations = 0;
    long long savingFrames = 0;  // frames that wrote the settings file (the play-time record)
    long long savingAllocations = 0;
    long long steadyFrames = 0;
    long long allocatingFrames = 0;
    long long allocations = 0;
    long long worstFrame = 0;
    long long firstAllocatingFrame = -1;
    double filled = 0.0;  // pixels, summed over steady frames
    double filledMax = 0.0;
    double submitted = 0.0;  // pixels of the triangles before cutting to the screen
    bool traced = false;
};

std::string SceneNow(engine::Runtime& rt, bool& changing) {
    changing = false;
    if (SceneChanger* changer = SceneChanger::Instance()) {
        changing = changer->SceneLoadingActive();
        if (changer->CurrentScene()) return *changer->CurrentScene();
    }
    engine::Scene* active = rt.ActiveScene();
    return active ? active->Name() : std::string();
}

// Each draw command of the list: its texture, triangles, and the pixels it fills and submits.
void ListDraws(const engine::DrawList& list, int width, int height) {
    const engine::TextureStore& store = engine::Textures();
    const double screen = static_cast<double>(width) * height;
    for (const engine::DrawCommand& cmd : list.commands) {
        engine::DrawList one;
        one.vertices = list.vertices;
        one.indices.assign(list.indices.begin() + cmd.firstIndex,
                           list.indices.begin() + cmd.firstIndex + cmd.indexCount);
        one.commands.push_back(cmd);
        one.commands.back().firstIndex = 0;
        const engine::TextureStore::Entry* e = store.Get(cmd.texture);
        std::printf("  %-28s %5u triangles  fills %6.3f  submits %6.3f screens\n",
                    e ? e->name.c_str() : "(colour)", cmd.indexCount / 3,
                    engine::FilledPixels(one, width, height) / screen, engine::SubmittedPixels(one) / screen);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = PLAYMAP_ASSET_DIR;
    std::string dataDir;
    bool trace = false;
    bool traceAll = false;
    bool reportOnly = false;
    bool noCulling = false;  // --no-culling: draw everything, to see what culling saves
    std::string listScene;   // --draws SCENE: the draw commands of one steady frame of that scene
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--trace-all") {
            trace = traceAll = true;
        } else if (a == "--report-only") {
            reportOnly = true;
        } else if (a == "--no-culling") {
            noCulling = true;
        } else if (a == "--draws" && i + 1 < argc) {
            listScene = argv[++i];
        } else {
            std::cerr << "usage: playmap_steady_frames [--assets DIR] [--data-dir DIR] [--trace | "
                         "--trace-all] [--report-only] [--draws SCENE] [--no-culling]\n";
            return 2;
        }
    }
    const bool ownDataDir = dataDir.empty();
    if (ownDataDir) {
        dataDir = (std::filesystem::temp_directory_path() / ("playmap_steady_" + std::to_string(::getpid())))
                      .string();
        std::filesystem::remove_all(dataDir);
    }

    headless::Options options;
    options.assetDir = assets;
    options.dataDir = dataDir;
    constexpr int kWidth = 1280, kHeight = 720;
    options.width = kWidth;
    options.height = kHeight;
    int status = 0;
    {
        // Pictures (and the splash clip's frames) load on their own threads, as in the window.
        headless::Driver driver(options, [](engine::Runtime& rt) {
            engine::LoadPicturesInBackground();
            return game::InstallGame(rt);
        });
        std::ostringstream autoplayOut;
        autoplay::AutoplayDriver player(autoplayOut);
        engine::Runtime& rt = driver.Runtime();
        engine::RenderWorld::Get().cullToView = !noCulling;
        engine::DrawList list;
        list.vertices.reserve(1 << 16);
        list.indices.reserve(1 << 17);
        list.commands.reserve(1 << 12);

        std::map<std::string, SceneStats> stats;
        std::vector<std::string> order;
        std::string scene;
        double sceneSince = 0.0;
        const long long frameLimit = 60LL * 60 * 60;
        for (long long frame = 0; frame < frameLimit && !player.Finished() && !driver.QuitRequested();
             ++frame) {
            for (const autoplay::TouchEvent& e : player.Tick()) {
                engine::Vec2 world = e.screen;
                if (engine::Camera* cam = engine::Camera::Main()) {
                    engine::Vec3 w = cam->ScreenToWorldPoint({e.screen.x, e.screen.y, 0.0f});
                    world = {w.x, w.y};
                }
                if (e.kind == autoplay::TouchEvent::Kind::Down) driver.Down(e.finger, world);
                if (e.kind == autoplay::TouchEvent::Kind::Move) driver.Move(e.finger, world);
                if (e.kind == autoplay::TouchEvent::Kind::Up) driver.Up(e.finger, world);
            }
            bool changingBefore = false;
            const std::string before = SceneNow(rt, changingBefore);
            if (before != scene) {
                scene = before;
                sceneSince = rt.Time();
                if (!stats.count(scene)) order.push_back(scene);
                stats[scene];
            }
            SceneStats& s = stats[scene];
            const bool steadyScene = !changingBefore && rt.Time() - sceneSince >= 1.0;
            if (trace && steadyScene && (traceAll || s.allocatingFrames < 3)) alloc_counter::SetTrace(true);

            const std::uint64_t objectsBefore = rt.ObjectsCreated();
            const std::uint64_t awakeBefore = rt.ComponentsAwoken();
            const std::uint64_t loadsBefore = rt.LoadRequests();
            const std::uint64_t savesBefore = engine::Platform::Get().settings.Saves();
            const long long start = alloc_counter::Count();
            alloc_counter::Arm(true);
            driver.Step(1);
            engine::RenderWorld::Get().BuildDrawList(list, kWidth, kHeight);
            alloc_counter::Arm(false);
            // The virtual clock runs far ahead of the loading threads: wait for them as a window's
            // frames would.
            if (!engine::Sprites().PagesReady()) std::this_thread::sleep_for(std::chrono::milliseconds(4));
            const long long made = alloc_counter::Count() - start;
            alloc_counter::SetTrace(false);

            bool changingAfter = false;
            const std::string after = SceneNow(rt, changingAfter);
            const bool building =
                rt.ObjectsCreated() != objectsBefore || rt.ComponentsAwoken() != awakeBefore;
            const bool saving = engine::Platform::Get().settings.Saves() != savesBefore;
            const bool sceneChange = changingAfter || after != before || rt.LoadRequests() != loadsBefore;
            const bool countsAsSteady = steadyScene && !sceneChange && !building && !saving;
            if (countsAsSteady && made > 0) {
                std::fprintf(stderr, "=== %s frame %llu: %lld allocations\n", before.c_str(),
                             static_cast<unsigned long long>(rt.FrameCount()), made);
                alloc_counter::PrintTrace();
            } else {
                alloc_counter::DropTrace();
            }
            if (!steadyScene || sceneChange) continue;
            if (building) {
                ++s.buildingFrames;
                s.buildingAllocations += made;
                continue;
            }
            if (saving) {
                ++s.savingFrames;
                s.savingAllocations += made;
                continue;
            }
            ++s.steadyFrames;
            const double filled = engine::FilledPixels(list, kWidth, kHeight);
            s.filled += filled;
            s.filledMax = std::max(s.filledMax, filled);
            s.submitted += engine::SubmittedPixels(list);
            if (!listScene.empty() && before == listScene && rt.Time() - sceneSince >= 5.0) {
                ListDraws(list, kWidth, kHeight);
                listScene.clear();
            }
            if (made > 0) {
                if (s.firstAllocatingFrame < 0)
                    s.firstAllocatingFrame = static_cast<long long>(rt.FrameCount());
                ++s.allocatingFrames;
                s.allocations += made;
                s.worstFrame = std::max(s.worstFrame, made);
            }
        }
        if (player.ExitStatus() != 0) {
            std::cerr << autoplayOut.str() << "steady_frames: the autoplay chain failed (status "
                      << player.ExitStatus() << ")\n";
            status = 1;
        }

        const double screen = static_cast<double>(kWidth) * kHeight;
        std::printf("steady frames (from each scene's second second on; malloc %s)\n",
                    alloc_counter::CountsMalloc() ? "counted" : "not counted");
        std::printf("%-12s %8s %10s %8s %6s %10s %10s %10s %9s %12s %8s %11s\n", "scene", "frames",
                    "alloc_fr", "allocs", "worst", "fill_avg", "fill_max", "submitted", "spawn_fr",
                    "spawn_allocs", "save_fr", "save_allocs");
        long long totalFrames = 0, totalAllocating = 0;
        for (const std::string& name : order) {
            const SceneStats& s = stats[name];
            if (s.steadyFrames == 0) continue;
            totalFrames += s.steadyFrames;
            totalAllocating += s.allocatingFrames;
            std::printf("%-12s %8lld %10lld %8lld %6lld %10.2f %10.2f %10.2f %9lld %12lld %8lld %11lld\n",
                        name.c_str(), s.steadyFrames, s.allocatingFrames, s.allocations, s.worstFrame,
                        s.filled / s.steadyFrames / screen, s.filledMax / screen,
                        s.submitted / s.steadyFrames / screen, s.buildingFrames, s.buildingAllocations,
                        s.savingFrames, s.savingAllocations);
        }
        std::printf("total: %lld steady frames, %lld of them allocated\n", totalFrames, totalAllocating);
        if (totalAllocating > 0) {
            for (const std::string& name : order) {
                const SceneStats& s = stats[name];
                if (s.allocatingFrames > 0)
                    std::fprintf(stderr,
                                 "steady_frames: %s allocated in %lld steady frames (first: frame %lld)\n",
                                 name.c_str(), s.allocatingFrames, s.firstAllocatingFrame);
            }
            if (!reportOnly) status = 1;
        }
    }
    if (ownDataDir) std::filesystem::remove_all(dataDir);
    return status;
}
