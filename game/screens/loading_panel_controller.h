#pragma once

#include <functional>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"

class CoverAnimation;

// The full-screen loading cover. ShowLoading(true) covers the screen and runs the callback when
// the cover is complete; ShowLoading(false) uncovers it (only after a running "show" has ended).
// From the moment it starts covering until it starts uncovering, the game gets no input.
class LoadingPanelController : public engine::Component {
  public:
    void ShowLoading(bool b, engine::Callback<void()> callback);
    // Called by the panel's own animations at the last frame of "show" and of "hide".
    void AnimationShowEnd();
    void AnimationHideEnd();

    bool ShowAnimationActive() const { return showAnimationActive_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    CoverAnimation* Animation() const;
    std::vector<engine::Callback<void()>> showDoneEvents_;
    engine::Callback<void()> hideDoneEvent_;
    bool showAnimationActive_ = false;
};
