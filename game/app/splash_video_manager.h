#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/video/video_clip.h"

// Draws the splash clip's frame at `time` over the whole screen, keeping its aspect. Frames are
// fetched when drawn, so a run that draws nothing (headless) decodes nothing.
class VideoImage : public engine::Renderer {
  public:
    engine::VideoClip* clip = nullptr;  // set by the player while it plays
    double time = 0.0;
    engine::Color background{1, 1, 1, 1};

    engine::TextureId Texture() const { return texture_; }
    engine::Bounds GetBounds() const override;
    void Draw(engine::DrawContext& ctx) const override;

  private:
    mutable engine::TextureId texture_ = engine::kNoTexture;
    mutable int shownFrame_ = -1;
};

// The first scene: prepares and plays the maker's clip, then brings in "_preload" 2.8 s after
// playback starts (exactly once). A clip that cannot be opened is logged and skipped.
class SplashVideoManager : public engine::Component {
  public:
    std::string clipPath;  // the video player's clip
    engine::Ref<VideoImage> videoImage;

    bool Playing() const { return playing_; }
    bool PreloadRequested() const { return preloadRequested_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Sequence WaitUntilPrepared();
    engine::Sequence LoadPreloadLater();

    std::unique_ptr<engine::VideoClip> clip_;
    bool opened_ = false;
    bool playing_ = false;
    bool preloadRequested_ = false;
    double playTime_ = 0.0;
};
