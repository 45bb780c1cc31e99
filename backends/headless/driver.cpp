/*
 * Drives the engine without a window: input calls collect events in pending_, and each frame hands
 * them to the runtime, advances the sound by the same step and clears them. Positions are given in
 * world units and converted to screen pixels at the moment of the call, with the camera as it
 * stands then. The driver also sets up process-wide services (log sink, platform, dump hooks), so
 * two drivers alive at once would overwrite each other's.
 */
#include "backends/headless/driver.h"

#include <cmath>

#include "backends/posix/posix_file_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/stb_font_rasterizer.h"
#include "engine/render/camera.h"

namespace headless {

// The three hooks are function-local statics shared by all drivers. The destructor empties them,
// so they must be set again for each new driver.
std::function<nlohmann::json()>& Driver::CurrentSceneProvider() {
    static std::function<nlohmann::json()> f;
    return f;
}
std::function<nlohmann::json()>& Driver::AudioProvider() {
    static std::function<nlohmann::json()> f;
    return f;
}
std::function<void(nlohmann::json&)>& Driver::ExtraProvider() {
    static std::function<void(nlohmann::json&)> f;
    return f;
}

Driver::Driver(const Options& options, GameInstaller install) : options_(options) {
    runtime_ = std::make_unique<engine::Runtime>();
    engine::Runtime& rt = *runtime_;
    rt.SetScreenSize(options_.width, options_.height);
    rt.Rng().Seed(options_.seed);
    rt.Input().SetMobilePlatform(false);
    rt.Input().SetEditor(false);
    engine::Log::SetDebugEnabled(options_.debug);
    // Installed before the game so that messages from its start-up land in log_ too.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        const char* prefix = level == engine::LogLevel::Error     ? "error: "
                             : level == engine::LogLevel::Warning ? "warning: "
                                                                  : "";
        log_.push_back(prefix + std::string(text));
    });

    posix::UsePosixFiles();
    engine::Platform& platform = engine::Platform::Get();
    platform.app.platform = "headless";
    platform.assetPath = options_.assetDir;
    platform.dataPath = options_.dataDir;
    links_ = std::make_shared<engine::RecordingLinkOpener>();
    platform.links = links_;
    platform.quit = [this] { quit_ = true; };
    platform.fonts = engine::StbFontRasterizer::WithGameFont(options_.assetDir);
    std::string err;
    // An empty data folder means no settings file is opened. A folder that cannot be created is
    // logged and the start goes on.
    if (!platform.dataPath.empty()) {
        if (!engine::EnsureDirectory(platform.dataPath, &err)) engine::Log::Error(err);
        platform.settings.Open(engine::JoinPath(platform.dataPath, "settings.json"));
    }

    // Runs after the platform's paths and services are in place, so the installer can use them. It
    // is called even when startScene replaces the scene it returns, because it also registers the
    // scenes.
    std::string first = install ? install(rt) : std::string();
    if (!options_.startScene.empty()) first = options_.startScene;
    // An unknown scene does not throw: the driver stays usable, and the log lists the names that
    // would have worked.
    if (!first.empty() && !rt.LoadSceneNow(first)) {
        engine::Log::Error("Start scene '" + first + "' is not registered; known scenes: " + [&] {
            std::string all;
            for (auto& n : rt.RegisteredScenes()) all += (all.empty() ? "" : ", ") + n;
            return all;
        }());
    }
}

Driver::~Driver() {
    // Raised while the sink, the hooks and the runtime still exist, so handlers can log and reach
    // the game. The sink holds this and must be gone before log_ is destroyed; messages from the
    // runtime's own teardown therefore do not reach log_.
    runtime_->ApplicationQuit().Raise();  // the run ends here, as a closed window ends it
    engine::Log::SetSink(nullptr);
    CurrentSceneProvider() = nullptr;
    AudioProvider() = nullptr;
    ExtraProvider() = nullptr;
    runtime_.reset();
}

const std::vector<std::string>& Driver::Links() const {
    return links_->opened;
}

engine::Vec2 Driver::WorldToScreen(engine::Vec2 world) const {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return world;
    engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
}

void Driver::Report(engine::Touch t) {
    // A finger gets one report per frame: a later event of the same frame replaces the earlier one,
    // except that a began followed by an end keeps both (a tap inside one frame).
    pending_.touches.push_back(t);
}

// The finger is remembered in screen pixels, so it stays in place on the screen if the camera
// moves while it is held.
void Driver::Down(int finger, engine::Vec2 world) {
    engine::Vec2 s = WorldToScreen(world);
    fingersDown_[finger] = s;
    Report({finger, s, {}, engine::TouchPhase::Began});
}

void Driver::Move(int finger, engine::Vec2 world) {
    engine::Vec2 s = WorldToScreen(world);
    // The delta is measured from the finger's last position: (100, 100) to (130, 90) reports (30,
    // -10). A finger not yet down reports no movement, and counts as down from here on.
    engine::Vec2 prev = fingersDown_.count(finger) ? fingersDown_[finger] : s;
    fingersDown_[finger] = s;
    Report({finger, s, s - prev, engine::TouchPhase::Moved});
}

void Driver::Up(int finger, engine::Vec2 world) {
    engine::Vec2 s = WorldToScreen(world);
    // Forgotten at once, so RunFrame does not add a stationary report beside the end.
    fingersDown_.erase(finger);
    Report({finger, s, {}, engine::TouchPhase::Ended});
}

// Needs no position: the last known one is reported, or a default Vec2 for a finger that is not
// down.
void Driver::Cancel(int finger) {
    engine::Vec2 s = fingersDown_.count(finger) ? fingersDown_[finger] : engine::Vec2{};
    fingersDown_.erase(finger);
    Report({finger, s, {}, engine::TouchPhase::Canceled});
}

// Any action other than "down" or "up" just moves the pointer.
void Driver::Mouse(const std::string& action, engine::Vec2 world) {
    mousePos_ = WorldToScreen(world);
    if (action == "down") {
        pending_.mouseDown = true;
        mouseHeld_ = true;
    } else if (action == "up") {
        pending_.mouseUp = true;
        mouseHeld_ = false;
    }
}

void Driver::BackKey() {
    pending_.backKeyUp = true;
}

void Driver::RunFrame() {
    // Fingers that are down and have no event this frame are stationary.
    for (auto& [finger, pos] : fingersDown_) {
        bool reported = false;
        for (auto& t : pending_.touches) reported |= t.fingerId == finger;
        if (!reported) pending_.touches.push_back({finger, pos, {}, engine::TouchPhase::Stationary});
    }
    // The button still counts as held in the frame of its release, so a press and release within
    // one frame is seen as held once.
    pending_.mouseHeld = mouseHeld_ || pending_.mouseUp;
    pending_.mousePosition = mousePos_;
    runtime_->Frame(kFrameStep, pending_);
    // Sound time follows the virtual clock: one sixtieth of a second of samples per frame, however
    // fast the frames run.
    engine::AudioSystem::Get().mixer.Advance(static_cast<size_t>(engine::Mixer::kSampleRate / 60));
    pending_.touches.clear();
    // One-frame signals are reset here; mouseHeld is worked out afresh each frame from mouseHeld_,
    // which lasts.
    pending_.mouseDown = pending_.mouseUp = pending_.backKeyUp = pending_.focusRegained = false;
}

void Driver::Step(int frames) {
    // A quit request ends the loop after the current frame, and later calls run no frames.
    for (int i = 0; i < frames && !quit_; ++i) RunFrame();
}

void Driver::Wait(double seconds) {
    // Rounds up to whole frames: 0.51 s is 30.6 and gives 31. The small subtraction keeps a
    // rounding error just above a whole number from costing an extra frame, so 10 s stays 600.
    // Negative times run none.
    int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
    Step(std::max(frames, 0));
}

}  // namespace headless
