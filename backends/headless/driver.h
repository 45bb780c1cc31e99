#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace headless {

struct ScriptCommand;

// One line of JSON text for a dump. Text that is not UTF-8 (a log line quoting a damaged file, a
// name given on the command line) is written with U+FFFD in place of the bad bytes.
std::string DumpLine(const nlohmann::json& dump);

struct Options {
    std::string dataDir;     // persistent data folder; created when missing
    std::string assetDir;    // build/assets
    std::string startScene;  // empty: the game's own first scene
    std::uint64_t seed = 1;
    int width = 1280;
    int height = 720;
    bool debug = false;
};

// Installs the game into a fresh runtime (registers scenes, sets up services) and returns the
// name of the first scene to load.
using GameInstaller = std::function<std::string(engine::Runtime&)>;

// Runs the real game loop with a virtual clock of exactly 1/60 s per frame, injected touches,
// mouse and keys, and recording platform services. Tests use it directly; `playmap --headless`
// wraps it with a script read from a file or standard input.
class Driver {
  public:
    static constexpr double kFrameStep = 1.0 / 60.0;

    Driver(const Options& options, GameInstaller install);
    ~Driver();

    engine::Runtime& Runtime() { return *runtime_; }

    // Advances `frames` frames; fingers that are down are reported as stationary.
    void Step(int frames = 1);
    void Wait(double seconds);

    // Input for the next frame (it is reported when the next frame runs).
    void Down(int finger, engine::Vec2 world);
    void Move(int finger, engine::Vec2 world);
    void Up(int finger, engine::Vec2 world);
    void Cancel(int finger);
    void Mouse(const std::string& action, engine::Vec2 world);
    void BackKey();

    // One script line (commands joined by " ; " share one frame). False with a message on a bad line.
    bool Execute(const std::string& line, std::string& error);
    // Runs a whole script; returns the exit status (0, or 2 on a bad line with "script line N: ..."
    // on `err`). Dumps go to `out`, one JSON line each.
    int RunScript(std::istream& in, std::ostream& out, std::ostream& err);

    nlohmann::json Dump(const std::string& path = "");
    bool QuitRequested() const { return quit_; }
    bool Screenshot(const std::string& file, std::string& error);

    // Game hooks for the dump: the scene changer's current scene, and the sounds by key.
    static std::function<nlohmann::json()>& CurrentSceneProvider();
    static std::function<nlohmann::json()>& AudioProvider();
    // Extra fields for the dump's top level (e.g. values the game exposes).
    static std::function<void(nlohmann::json&)>& ExtraProvider();

    const std::vector<std::string>& Links() const;
    std::ostream* dumpOut = nullptr;  // where `dump` commands print during Execute

  private:
    engine::Vec2 WorldToScreen(engine::Vec2 world) const;
    void Report(engine::Touch t);
    void RunFrame();
    bool ResolveTarget(const std::string& path, engine::Vec2& world, std::string& error);
    bool ExecuteCommand(const ScriptCommand& command, std::string& error, bool& framePending);

    Options options_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<engine::RecordingLinkOpener> links_;
    engine::InputFrame pending_;
    std::map<int, engine::Vec2> fingersDown_;  // finger -> screen position
    bool mouseHeld_ = false;
    engine::Vec2 mousePos_;
    std::vector<std::string> log_;
    bool quit_ = false;
};

}  // namespace headless
