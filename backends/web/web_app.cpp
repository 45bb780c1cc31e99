#include "backends/web/web_app.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "backends/web/web_audio.h"
#include "backends/web/web_input.h"
#include "backends/web/web_platform.h"
#include "backends/web/webgl_presenter.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprites.h"
#include "engine/render/textures.h"

namespace webapp {
namespace {

constexpr double kMaxStep = 0.1;  // a stalled tab goes on from where it was
constexpr engine::Color kNoCameraColor{0.2f, 0.2f, 0.2f, 1.0f};

// The game in the page: one Frame per animation frame of the browser.
class WebApp {
  public:
    explicit WebApp(const WebOptions& options) : options_(options) {
        input_.touches.reserve(16);
        list_.vertices.reserve(4096);
        list_.indices.reserve(8192);
        list_.commands.reserve(512);
        // A hidden page gets no frames: its sound stops at once and goes on when it shows again.
        webInput_.onHidden = [this](bool hidden) { audio_.SetPaused(hidden); };
    }

    engine::Runtime& Runtime() { return runtime_; }
    bool OpenGraphics() { return presenter_.Open(); }

    void UpdateScreenSize() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size("#canvas", &cssW, &cssH);
        double ratio = emscripten_get_device_pixel_ratio();
        int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
        int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
        input().SetSizes(cssW, cssH, w, h);
        if (w == width_ && h == height_) return;
        width_ = w;
        height_ = h;
        emscripten_set_canvas_element_size("#canvas", w, h);
        runtime_.SetScreenSize(w, h);
        engine::Log::Info("screen " + std::to_string(w) + "x" + std::to_string(h));
    }

    void Frame(double nowMs) {
        if (lastMs_ < 0) lastMs_ = nowMs;
        double dt = std::clamp((nowMs - lastMs_) / 1000.0, 0.0, kMaxStep);
        // Displays faster than the target rate: frames wait until their time has come.
        int target = runtime_.TargetFrameRate() > 0 ? runtime_.TargetFrameRate() : 60;
        if (dt < 0.9 / target) return;
        lastMs_ = nowMs;
        UpdateScreenSize();
        input().EndFrame(input_);
        if (options_.inputHook) options_.inputHook(input_);
        runtime_.Frame(dt, input_);
        audio_.Feed(engine::AudioSystem::Get().mixer, dt);
        engine::Camera* cam = engine::Camera::Main();
        engine::RenderWorld::Get().BuildDrawList(list_, width_, height_);
        presenter_.Draw(list_, engine::Textures(), width_, height_,
                        cam ? cam->backgroundColor : kNoCameraColor);
        if (options_.afterFrame) options_.afterFrame();
    }

  private:
    WebInput& input() { return webInput_; }

    WebOptions options_;
    engine::Runtime runtime_;
    WebGlPresenter presenter_;
    WebInput webInput_;
    WebAudio audio_;
    engine::InputFrame input_;
    engine::DrawList list_;
    int width_ = 0;
    int height_ = 0;
    double lastMs_ = -1;
};

std::unique_ptr<WebApp> app;  // lives as long as the page

EM_BOOL AnimationFrame(double nowMs, void*) {
    app->Frame(nowMs);
    return EM_TRUE;  // and the next one
}

}  // namespace

int StartWeb(const WebOptions& options, const std::function<std::string(engine::Runtime&)>& install) {
    engine::Log::SetDebugEnabled(options.debug);
    app = std::make_unique<WebApp>(options);
    engine::Runtime& runtime = app->Runtime();
    runtime.Rng().Seed(options.seed != 0 ? options.seed
                                         : static_cast<unsigned long long>(emscripten_get_now() * 1000.0) ^
                                               static_cast<unsigned long long>(emscripten_random() * 1e15));
    runtime.Input().SetMobilePlatform(false);
    runtime.Input().SetEditor(false);
    SetUpWebPlatform();
    if (!app->OpenGraphics()) return 1;
    // WebGL keeps the pictures: the store drops its copy of each page once it is uploaded.
    engine::Textures().SetBackendUploads(true);
    engine::Sprites();        // the atlas index is read before the first frame, not in "_preload"'s
    app->UpdateScreenSize();  // scenes see the real screen size from their first frame
    std::string first = install ? install(runtime) : std::string();
    if (!options.startScene.empty()) first = options.startScene;
    if (first.empty() || !runtime.LoadSceneNow(first)) {
        engine::Log::SetupError("unknown scene '" + first + "'");
        return 2;
    }
    emscripten_request_animation_frame_loop(AnimationFrame, nullptr);
    return 0;
}

}  // namespace webapp
