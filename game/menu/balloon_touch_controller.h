#pragma once

#include "engine/core/object.h"
#include "game/menu/world_pointer.h"

// Pops the start balloon: it grows 11 % while a finger (or, off a phone, the mouse) rests on it,
// and bursts when that pointer lifts, if it was on the balloon in the last frame in which it began
// or moved. Then it switches itself off until the map's back button switches it on again.
class BalloonTouchController : public engine::Component {
  public:
    static constexpr float TouchedScale = 1.11f;

    bool InsideBalloon() const { return insideBalloon_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Handle(const WorldPointer& p);

    bool mobile_ = false;
    bool insideBalloon_ = false;
    engine::Vec3 defaultScale_{1, 1, 1};
    WorldPointerReader pointer_;
};
