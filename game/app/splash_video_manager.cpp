#include "game/app/splash_video_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/sprites.h"
#include "engine/render/textures.h"

engine::Bounds VideoImage::GetBounds() const {
    return engine::Bounds(GetTransform().Position(), {1e6f, 1e6f, 0});
}

void VideoImage::Draw(engine::DrawContext& ctx) const {
    float w = static_cast<float>(ctx.targetWidth), h = static_cast<float>(ctx.targetHeight);
    engine::Vec2 full[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ctx.list->AddQuad(engine::kNoTexture, full, uv, background);
    if (!clip) return;
    const engine::Image& frame = clip->FrameAt(time);
    if (frame.Empty()) return;
    auto& store = engine::Textures();
    if (texture_ == engine::kNoTexture)
        texture_ = store.Add("splash-video", frame);
    else if (clip->CurrentFrame() != shownFrame_)
        store.Update(texture_, frame);
    shownFrame_ = clip->CurrentFrame();
    // Full screen, keeping the clip's aspect (letterboxed on the background colour).
    const float fw = static_cast<float>(frame.width), fh = static_cast<float>(frame.height);
    float scale = std::min(w / fw, h / fh);
    float dw = fw * scale, dh = fh * scale;
    float x0 = (w - dw) * 0.5f, y0 = (h - dh) * 0.5f;
    engine::Vec2 q[4] = {{x0, y0}, {x0 + dw, y0}, {x0 + dw, y0 + dh}, {x0, y0 + dh}};
    ctx.list->AddQuad(texture_, q, uv, engine::Color::White());
}

void SplashVideoManager::Awake() {
    engine::Runtime::Current().SetTargetFrameRate(60);
    clip_ = std::make_unique<engine::VideoClip>();
    // Each frame is decoded at the size it is shown, in the window on a thread of its own.
    engine::Runtime& rt = engine::Runtime::Current();
    clip_->SetPlayback({rt.ScreenWidth(), rt.ScreenHeight(), engine::LoadingPicturesInBackground()});
    std::string error;
    opened_ = clip_->Open(clipPath, &error);
    if (!opened_) engine::Log::Error("Splash: " + error + "; going on without the clip");
}

void SplashVideoManager::Start() {
    StartSequence(WaitUntilPrepared());
}

engine::Sequence SplashVideoManager::WaitUntilPrepared() {
    // A clip that failed to open is treated as prepared with no picture, so start-up goes on.
    while (opened_ && !clip_->Prepared()) co_await engine::NextFrame();
    playing_ = true;
    playTime_ = 0.0;
    StartSequence(LoadPreloadLater());
}

engine::Sequence SplashVideoManager::LoadPreloadLater() {
    co_await engine::Seconds(2.8);
    if (preloadRequested_) co_return;
    preloadRequested_ = true;
    engine::Runtime::Current().LoadSceneAsync("_preload", engine::LoadSceneMode::Additive);
}

void SplashVideoManager::Update() {
    if (!playing_ || !opened_ || !videoImage) return;
    playTime_ += engine::Runtime::Current().DeltaTime();
    videoImage->clip = clip_.get();
    videoImage->time = playTime_;
}

void SplashVideoManager::OnDestroy() {
    // The clip's frames go with the splash, before the next scene's pictures come in.
    if (videoImage) videoImage->clip = nullptr;
    clip_.reset();
}

void SplashVideoManager::Describe(nlohmann::json& f) const {
    f["prepared"] = opened_ && clip_ && clip_->Prepared();
    f["playing"] = playing_;
    f["preloadRequested"] = preloadRequested_;
    f["playTime"] = playTime_;
}
