#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "game/screens/cover_picture.h"

class LoadingPanelController;

// The loading cover's two animations. "show" fades and slides the cover in, "hide" out; each
// calls its end operation on the panel exactly once, at its last frame. Playing a state starts it
// from its beginning and fires nothing.
class CoverAnimation : public engine::Component {
  public:
    float showDuration = 0.4f;
    float hideDuration = 0.4f;

    void Play(const std::string& state);
    const std::string& State() const { return state_; }
    float Progress() const;  // 0..1 through the current state

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Update() override;

  private:
    std::string state_;
    float time_ = 0.0f;
    bool ended_ = true;
};

// Draws the cover over the whole screen, whatever the camera: a sky colour, the cover picture
// when it has been built (CoverPicture::Build), and its alpha from the animation.
class CoverRenderer : public engine::Renderer {
  public:
    CoverPicture picture;
    engine::Color color{0.55f, 0.82f, 0.98f, 1.0f};
    float alpha = 0.0f;

    engine::Bounds GetBounds() const override;
    void Draw(engine::DrawContext& ctx) const override;
};
