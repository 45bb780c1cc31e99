#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

// The music switch: a press flips it, the icons follow, and onClickAction carries the new state.
class MuteMusicButtonComponent : public engine::Component, public engine::PointerHandler {
  public:
    engine::Event<bool> onClickAction;  // true: the music is now muted
    engine::Ref<engine::SceneObject> onIcon;
    engine::Ref<engine::SceneObject> offIcon;

    bool IsMusicMuted() const { return isMusicMuted_; }
    void SetIsMusicMuted(bool muted) { isMusicMuted_ = muted; }
    void ChangeMusicButton(bool isMuted);
    void ToggleMusic();

    void OnPointerDown(const engine::PointerEventData& e) override;
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override { ChangeMusicButton(isMusicMuted_); }

  private:
    bool isMusicMuted_ = false;
};
