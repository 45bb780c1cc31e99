/*
 * Fades the loading cover and draws it. CoverAnimation turns elapsed time into an alpha on the
 * CoverRenderer of the same object and tells the panel when a state has run out; the renderer
 * takes both opacity and slide from that alpha.
 */
#include "game/screens/cover_animation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/screens/loading_panel_controller.h"

void CoverAnimation::Play(const std::string& state) {
    state_ = state;
    time_ = 0.0f;
    ended_ = false;
    // Sets the starting alpha at once, so the cover does not keep the previous state's value until
    // the next Update.
    if (auto* r = Object().GetComponent<CoverRenderer>()) r->alpha = state == "show" ? 0.0f : 1.0f;
}

float CoverAnimation::Progress() const {
    float d = state_ == "show" ? showDuration : hideDuration;
    // A duration of zero counts as finished, so such a state ends at its first Update.
    return d > 0.0f ? std::clamp(time_ / d, 0.0f, 1.0f) : 1.0f;
}

void CoverAnimation::Update() {
    if (ended_ || state_.empty()) return;
    time_ += engine::Runtime::Current().DeltaTime();
    float p = Progress();
    float eased = 0.5f - 0.5f * std::cos(p * engine::kPi);
    if (auto* r = Object().GetComponent<CoverRenderer>()) r->alpha = state_ == "show" ? eased : 1.0f - eased;
    if (p < 1.0f) return;
    // Set before the panel is called, so a Play made during that call is not marked as ended.
    ended_ = true;  // fires once per play, however far the step jumped past the end
    auto* panel = Object().GetComponent<LoadingPanelController>();
    if (!panel) return;
    if (state_ == "show")
        panel->AnimationShowEnd();
    else
        panel->AnimationHideEnd();
}

void CoverAnimation::Describe(nlohmann::json& f) const {
    f["state"] = state_;
    f["progress"] = Progress();
}

engine::Bounds CoverRenderer::GetBounds() const {
    return engine::Bounds(GetTransform().Position(), {1e6f, 1e6f, 0});
}

void CoverRenderer::Draw(engine::DrawContext& ctx) const {
    if (alpha <= 0.0f) return;
    float w = static_cast<float>(ctx.targetWidth), h = static_cast<float>(ctx.targetHeight);
    engine::Vec2 full[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ctx.list->AddQuad(engine::kNoTexture, full, uv, color.WithAlpha(alpha));
    if (picture.Empty()) return;
    // The picture covers the screen keeping its aspect, sliding down a little as it comes in.
    float scale = std::max(w / CoverPicture::kWidth, h / CoverPicture::kHeight);
    float dw = CoverPicture::kWidth * scale, dh = CoverPicture::kHeight * scale;
    // At alpha 0 the picture sits 8% of the screen height too high, 80 pixels of 1000; the flat
    // colour behind it fills any gap this leaves at the bottom.
    float slide = (1.0f - alpha) * h * 0.08f;
    picture.Draw(*ctx.list, {(w - dw) * 0.5f, (h - dh) * 0.5f - slide, dw, dh}, {w, h}, alpha);
}
