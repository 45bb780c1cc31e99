#include "backends/sdl/window_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "backends/sdl/audio_feeder.h"
#include "backends/sdl/desktop_platform.h"
#include "backends/sdl/draw_list_presenter.h"
#include "backends/sdl/frame_log.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/input_collector.h"
#include "backends/sdl/sdl_window.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprites.h"
#include "engine/render/textures.h"

namespace sdlapp {
namespace {

constexpr engine::Color kNoCameraColor{0.2f, 0.2f, 0.2f, 1.0f};

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::uint64_t ClockSeed() {
    auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
               std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now) ^ SDL_GetPerformanceCounter();
}

// The game running in the window: one loop iteration per frame.
class WindowApp {
  public:
    WindowApp(SdlWindow& window, engine::Runtime& runtime, std::function<void(engine::InputFrame&)> inputHook,
              FrameLog& frameLog)
        : window_(window),
          runtime_(runtime),
          frameLog_(frameLog),
          presenter_(window.Renderer()),
          pacer_(window.Vsync()),
          audio_(engine::AudioSystem::Get()),
          inputHook_(std::move(inputHook)) {
        input_.touches.reserve(16);
        list_.vertices.reserve(4096);
        list_.indices.reserve(8192);
        list_.commands.reserve(512);
        engine::Platform::Get().quit = [this] { running_ = false; };
        // Pictures decode on a loading thread and reach the renderer in slices; once there, the
        // store keeps no copy of their pixels.
        engine::LoadPicturesInBackground();
        engine::Textures().SetBackendUploads(true);
        // The atlas index is read now, before the first frame, not in the frame of the first
        // scene that draws a picture ("_preload", while the splash plays).
        engine::Sprites();
    }
    ~WindowApp() {
        engine::Platform::Get().quit = [] {};
    }
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    void UpdateScreenSize() {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        window_.PixelSize(pw, ph);
        window_.PointSize(ww, wh);
        collector_.SetSizes(ww, wh, pw, ph);
        if (pw > 0 && ph > 0 && (pw != width_ || ph != height_)) {
            width_ = pw;
            height_ = ph;
            runtime_.SetScreenSize(pw, ph);
            engine::Log::Info("screen " + std::to_string(pw) + "x" + std::to_string(ph));
        }
    }

    void Run() {
        UpdateScreenSize();
        pacer_.BeginFrame();  // the first frame's step counts from here
        while (running_) {
            double dt = pacer_.BeginFrame();
            PollEvents();
            if (!running_) break;
            UpdateScreenSize();
            collector_.EndFrame(input_);
            bool hidden = window_.Hidden();
            input_.foreground = collector_.HasFocus() && !hidden;
            if (inputHook_) inputHook_(input_);
            NoteTouches();
            frameLog_.Mark(FrameLog::Stage::Start);
            runtime_.Frame(dt, input_);
            audio_.Feed(dt);
            frameLog_.Mark(FrameLog::Stage::Updated);
            if (!hidden) Draw();
            pacer_.EndFrame(runtime_.TargetFrameRate(), hidden);
        }
        runtime_.ApplicationQuit().Raise();
        audio_.LogSummary();
    }

  private:
    void PollEvents() {
        SDL_Event e;
        eventTouch_ = 0;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running_ = false;
            if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERDOWN ||
                 e.type == SDL_FINGERUP) &&
                eventTouch_ == 0)
                eventTouch_ = SDL_GetPerformanceCounter();
            if (e.type == SDL_RENDER_DEVICE_RESET) {
                presenter_.ForgetTextures();
                engine::Textures().LoseUploads();  // the pages are decoded again
            }
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                window_.ToggleFullscreen();
            collector_.Handle(e);
        }
    }

    // A frame whose touches begin or end starts the clock of the sound they may start: from the
    // SDL event when there was one, else from now (touches given by the input hook).
    void NoteTouches() {
        for (const engine::Touch& t : input_.touches) {
            if (t.phase != engine::TouchPhase::Began && t.phase != engine::TouchPhase::Ended) continue;
            audio_.NoteTouch(eventTouch_ != 0 ? eventTouch_ : SDL_GetPerformanceCounter());
            return;
        }
    }

    void Draw() {
        SDL_Renderer* r = window_.Renderer();
        engine::Camera* cam = engine::Camera::Main();
        engine::Color bg = cam ? cam->backgroundColor : kNoCameraColor;
        SDL_SetRenderDrawColor(r, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
        SDL_RenderClear(r);
        engine::RenderWorld::Get().BuildDrawList(list_, width_, height_);
        presenter_.Draw(list_, engine::Textures(), width_, height_);
        frameLog_.Mark(FrameLog::Stage::Drawn);
        SDL_RenderPresent(r);
        frameLog_.Presented(runtime_);
    }

    SdlWindow& window_;
    engine::Runtime& runtime_;
    FrameLog& frameLog_;
    DrawListPresenter presenter_;
    FramePacer pacer_;
    AudioFeeder audio_;
    InputCollector collector_;
    engine::InputFrame input_;
    std::function<void(engine::InputFrame&)> inputHook_;
    engine::DrawList list_;
    int width_ = 0;
    int height_ = 0;
    bool running_ = true;
    Uint64 eventTouch_ = 0;  // when this frame's first touch event was taken from SDL
};

std::string SceneNames(const engine::Runtime& rt) {
    std::string all;
    for (const std::string& n : rt.RegisteredScenes()) all += (all.empty() ? "" : ", ") + n;
    return all.empty() ? "none" : all;
}

// The desktop matches a window to its menu entry "<identifier>.desktop" (and so to its icon) by
// the window's class on X11 and its app id on Wayland; SDL takes both from these variables unless
// the user has set them. The name is what sound settings list the game's audio under.
void NameTheApp(const WindowOptions& options) {
    if (!options.identifier.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.identifier.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.identifier.c_str(), 0);
    }
    if (!options.appName.empty()) SDL_SetHint(SDL_HINT_APP_NAME, options.appName.c_str());
}

}  // namespace

int RunWindow(const WindowOptions& options, const std::function<std::string(engine::Runtime&)>& install) {
    FrameLog frameLog;  // the launch time counts from here
    if (!options.frameLog.empty()) frameLog.Open(options.frameLog);
    engine::Log::SetDebugEnabled(options.debug);
    NameTheApp(options);
    SdlWindow window;
    if (!window.Open(options.appName, options.width, options.height, options.fullscreen)) return 1;

    engine::Runtime runtime;
    runtime.Rng().Seed(options.seed != 0 ? options.seed : ClockSeed());
    runtime.Input().SetMobilePlatform(false);
    runtime.Input().SetEditor(false);
    SetUpDesktopPlatform(options);
    int status = 0;
    {
        WindowApp app(window, runtime, options.inputHook, frameLog);
        app.UpdateScreenSize();  // scenes see the real screen size from their first frame
        std::string first = install ? install(runtime) : std::string();
        if (!options.startScene.empty()) first = options.startScene;
        if (first.empty() || !runtime.LoadSceneNow(first)) {
            engine::Log::SetupError("unknown scene '" + first + "'; known scenes: " + SceneNames(runtime));
            status = 2;
        } else {
            app.Run();
        }
    }
    frameLog.Write();
    return status;
}

}  // namespace sdlapp
